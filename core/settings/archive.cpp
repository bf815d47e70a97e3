/*
 * Stores integers in little-endian order and strings behind a length of variable width, all
 * through one buffer. When writing, end_ is the fill level and Flush passes the bytes to the sink;
 * when reading, begin_ to end_ is what the source delivered and no one has consumed yet. The
 * fixed-size readers rest on ReadExact, which turns a short read into a format error.
 */
#include "core/settings/archive.h"

#include "core/settings/local_text.h"
#include "core/settings/utf8.h"

#include <algorithm>
#include <cstring>

namespace core {

void ThrowFormatError()
{
    throw ArchiveException(DocumentError{DocumentError::Kind::Format, {}});
}

void Archive::Flush()
{
    if (sink_ != nullptr && end_ > 0) {
        const std::size_t size = end_;
        // Cleared before the sink is called, so a sink that throws does not get the same bytes
        // again at the next Flush.
        end_ = 0;
        sink_->Write(buffer_.data(), size);
    }
}

void Archive::Write(const void* data, std::size_t size)
{
    const char* p = static_cast<const char*>(data);
    if (end_ + size <= kBufferSize) {
        std::memcpy(buffer_.data() + end_, p, size);
        end_ += size;
        return;
    }
    // Earlier bytes must leave first, or a large block written straight to the sink would overtake
    // them.
    Flush();
    if (size >= kBufferSize) {
        sink_->Write(p, size);
        return;
    }
    std::memcpy(buffer_.data(), p, size);
    end_ = size;
}

std::size_t Archive::Read(void* data, std::size_t size)
{
    char* out = static_cast<char*>(data);
    std::size_t got = 0;
    while (got < size) {
        if (begin_ == end_) {
            // Large reads bypass the buffer; small ones refill it.
            if (size - got >= kBufferSize) {
                const std::size_t n = source_->Read(out + got, size - got);
                if (n == 0)
                    break;
                got += n;
                continue;
            }
            begin_ = 0;
            // The source may deliver less than asked; the loop goes on until it gives 0, which
            // counts as the end.
            end_ = source_->Read(buffer_.data(), kBufferSize);
            if (end_ == 0)
                break;
        }
        const std::size_t n = std::min(size - got, end_ - begin_);
        std::memcpy(out + got, buffer_.data() + begin_, n);
        begin_ += n;
        got += n;
    }
    return got;
}

void Archive::ReadExact(void* data, std::size_t size)
{
    if (Read(data, size) != size)
        ThrowFormatError();
}

std::uint64_t Archive::Remaining() const
{
    // Buffered bytes have already left the source but are still unread, so both parts count.
    return source_->Remaining() + (end_ - begin_);
}

std::uint8_t Archive::ReadByte()
{
    unsigned char b = 0;
    ReadExact(&b, 1);
    return b;
}

std::uint16_t Archive::ReadUInt16()
{
    unsigned char b[2];
    ReadExact(b, sizeof b);
    return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
}

std::uint32_t Archive::ReadUInt32()
{
    unsigned char b[4];
    ReadExact(b, sizeof b);
    return std::uint32_t{b[0]} | (std::uint32_t{b[1]} << 8) | (std::uint32_t{b[2]} << 16) | (std::uint32_t{b[3]} << 24);
}

std::uint64_t Archive::ReadUInt64()
{
    // Read in a statement of its own: the operands of | have no fixed order, and the low half
    // comes first in the stream.
    const std::uint64_t low = ReadUInt32();
    return low | (std::uint64_t{ReadUInt32()} << 32);
}

void Archive::WriteLittleEndian(std::uint64_t value, int bytes)
{
    unsigned char b[8];
    for (int i = 0; i < bytes; ++i)
        b[i] = static_cast<unsigned char>(value >> (8 * i));
    Write(b, static_cast<std::size_t>(bytes));
}

Archive& Archive::operator<<(std::int32_t value)
{
    WriteLittleEndian(static_cast<std::uint32_t>(value), 4);
    return *this;
}

Archive& Archive::operator>>(std::int32_t& value)
{
    value = static_cast<std::int32_t>(ReadUInt32());
    return *this;
}

// Each width's highest values announce the next wider form. Length 300 becomes FF 2C 01, length
// 65534 becomes FF FF FF FE FF 00 00, and a Unicode length of 5 becomes FF FE FF 05.
void Archive::WriteStringLength(std::uint64_t length, bool unicode)
{
    if (unicode) {
        WriteLittleEndian(0xFF, 1);
        WriteLittleEndian(0xFFFE, 2);
    }
    if (length < 0xFF) {
        WriteLittleEndian(length, 1);
        return;
    }
    WriteLittleEndian(0xFF, 1);
    // 0xFFFE is left out: after 0xFF it is the Unicode tag.
    if (length < 0xFFFE) {
        WriteLittleEndian(length, 2);
        return;
    }
    WriteLittleEndian(0xFFFF, 2);
    if (length < 0xFFFFFFFF) {
        WriteLittleEndian(length, 4);
        return;
    }
    WriteLittleEndian(0xFFFFFFFF, 4);
    WriteLittleEndian(length, 8);
}

// Widens step by step as WriteStringLength does; charSize tells the caller whether the length
// counts bytes (1) or UTF-16 units (2).
std::uint64_t Archive::ReadStringLength(int& charSize)
{
    charSize = 1;
    const std::uint8_t first = ReadByte();
    if (first < 0xFF)
        return first;
    std::uint16_t w = ReadUInt16();
    if (w == 0xFFFE) {
        charSize = 2;
        const std::uint8_t b = ReadByte();
        if (b < 0xFF)
            return b;
        // A 0xFFFE read here is a length, not a second tag.
        w = ReadUInt16();
    }
    if (w < 0xFFFF)
        return w;
    const std::uint32_t d = ReadUInt32();
    if (d < 0xFFFFFFFF)
        return d;
    const std::uint64_t q = ReadUInt64();
    if (q > 0x7FFFFFFF)
        throw ArchiveException(DocumentError{DocumentError::Kind::Other, {}});
    return q;
}

Archive& Archive::operator<<(const std::string& value)
{
    // ASCII keeps the form every reader takes; any other name goes as UTF-16
    // behind the Unicode tag, which Windows converts to its own code page
    // where bytes of this system's encoding would name other files.
    if (IsAscii(value)) {
        WriteStringLength(value.size());
        Write(value.data(), value.size());
        return *this;
    }
    const std::string units = LocalToUtf16Le(value);
    // The length counts two-byte units, so 6 bytes of text are stored with length 3.
    WriteStringLength(units.size() / 2, true);
    Write(units.data(), units.size());
    return *this;
}

Archive& Archive::operator>>(std::string& value)
{
    int charSize = 1;
    const std::uint64_t length = ReadStringLength(charSize);
    // Lengths are at most 0xFFFFFFFE here, so the byte count cannot overflow.
    const std::uint64_t bytes = length * static_cast<std::uint64_t>(charSize);
    // Checked before the string is allocated, so a damaged length fails here instead of claiming
    // gigabytes.
    if (bytes > Remaining())
        ThrowFormatError();
    std::string text(static_cast<std::size_t>(bytes), '\0');
    ReadExact(text.data(), text.size());
    if (charSize == 2) {
        value = Utf16LeToLocal(text.data(), static_cast<std::size_t>(length));
        return *this;
    }
    const bool utf8 = IsValidUtf8(text);
    // Text that is valid UTF-8 and cannot be code page 932 is kept as it stands.
    if (utf8 && !IsCp932Text(text)) {
        value = std::move(text);
        return *this;
    }
    // Untagged names outside ASCII come from Windows, in code page 932.
    std::string read = Cp932ToLocal(text);
    // The bytes fit both encodings: the 932 reading is returned, and the UTF-8 one is kept beside
    // it in otherReadings_ when the two differ. The entry copies read, which is moved from only
    // afterwards.
    if (utf8 && read != text)
        otherReadings_.push_back({.read = read, .utf8 = std::move(text)});
    value = std::move(read);
    return *this;
}

}  // namespace core
