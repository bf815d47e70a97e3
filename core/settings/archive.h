#pragma once
// The archive that carries a document's fields between its Serialize and a
// document file: 32-bit little-endian integers and counted strings, buffered
// in blocks of 4096 bytes. A failed read or write throws ArchiveException,
// which the document-file reader and writer turn into the load's or the
// save's error; Serialize only lets it pass.

#include "core/settings/document_error.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

namespace core {

class ArchiveException : public std::exception {
public:
    explicit ArchiveException(DocumentError error) : error_(std::move(error)) {}
    const DocumentError& error() const { return error_; }
    const char* what() const noexcept override { return "document file error"; }

private:
    DocumentError error_;
};

// Where a loading archive takes its bytes from.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Reads up to `size` bytes into `data`; 0 at the end. Throws
    // ArchiveException (Kind::File) when the system fails to read.
    virtual std::size_t Read(void* data, std::size_t size) = 0;
    // How many bytes are left to read. A length prefix is checked against
    // this before anything is allocated for its text.
    virtual std::uint64_t Remaining() const = 0;
};

// Where a storing archive puts its bytes.
class ByteSink {
public:
    virtual ~ByteSink() = default;
    // Writes all `size` bytes or throws ArchiveException (Kind::File).
    virtual void Write(const void* data, std::size_t size) = 0;
};

class Archive {
public:
    static constexpr std::size_t kBufferSize = 4096;

    explicit Archive(ByteSource& source) : source_(&source) {}
    explicit Archive(ByteSink& sink) : sink_(&sink) {}
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    bool IsStoring() const { return sink_ != nullptr; }
    bool IsLoading() const { return source_ != nullptr; }

    // Storing: writes out what the buffer still holds. An archive destroyed
    // without Flush drops it (an abandoned save).
    void Flush();

    // Four bytes, little-endian. Loading throws a format error when the data
    // ends first.
    Archive& operator<<(std::int32_t value);
    Archive& operator>>(std::int32_t& value);

    // Counted strings. Writing takes the shortest length prefix that fits
    // (never the 16-bit 0xFFFE, which is the Unicode tag): an ASCII text as
    // its bytes, any other text behind the Unicode tag as UTF-16LE (see
    // LocalToUtf16Le). Reading accepts both: tagged UTF-16LE text becomes the
    // local encoding; untagged text is read as code page 932, as Windows
    // writes it, unless only UTF-8 reads it whole. Untagged text that both
    // read whole, differently, is read as code page 932 and its UTF-8 reading
    // kept in OtherReadings. Reading fails with a format error when the data ends or the prefix
    // claims more bytes than are left (nothing is allocated then), and with
    // Kind::Other for a 64-bit length above 0x7FFFFFFF. `value` is assigned
    // only when the whole string has been read.
    Archive& operator<<(const std::string& value);
    Archive& operator>>(std::string& value);

    // The length prefix alone, with the Unicode tag before it when
    // `unicode`. ReadStringLength gives the length in characters and sets
    // `charSize` to 1 (bytes) or 2 (UTF-16 code units).
    void WriteStringLength(std::uint64_t length, bool unicode = false);
    std::uint64_t ReadStringLength(int& charSize);

    // Raw bytes. Read gives as many as are left, up to `size`; ReadExact
    // throws the format error unless all `size` bytes came.
    void Write(const void* data, std::size_t size);
    std::size_t Read(void* data, std::size_t size);
    void ReadExact(void* data, std::size_t size);

    // Loading: bytes not yet handed out.
    std::uint64_t Remaining() const;

    // Loading: the untagged strings read so far that are code page 932 and
    // UTF-8 text alike, each as read (code page 932) and as UTF-8.
    struct OtherReading {
        std::string read;
        std::string utf8;
    };
    const std::vector<OtherReading>& OtherReadings() const { return otherReadings_; }

private:
    std::uint8_t ReadByte();
    std::uint16_t ReadUInt16();
    std::uint32_t ReadUInt32();
    std::uint64_t ReadUInt64();
    void WriteLittleEndian(std::uint64_t value, int bytes);

    ByteSource* source_ = nullptr;
    ByteSink* sink_ = nullptr;
    std::array<char, kBufferSize> buffer_{};
    std::size_t begin_ = 0;  // loading: next byte to hand out
    std::size_t end_ = 0;    // loading: bytes in the buffer; storing: bytes waiting
    std::vector<OtherReading> otherReadings_;
};

// The format error: a document file that ends too early.
[[noreturn]] void ThrowFormatError();

}  // namespace core
