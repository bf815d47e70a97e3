#include "core/settings/document_file.h"

#include "core/files/file_system.h"
#include "core/files/posix_file.h"
#include "core/files/replacing_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

namespace core {

namespace {

[[noreturn]] void ThrowFileError(int err, const std::string& fileName)
{
    throw ArchiveException(DocumentError{DocumentError::Kind::File, FileErrorFromErrno(err, fileName)});
}

// A file opened for reading. Its size is taken once, at the open: a length
// prefix may not claim more than that.
class FileSource : public ByteSource {
public:
    FileSource(int fd, std::uint64_t size, const std::string& fileName) : fd_(fd), size_(size), fileName_(fileName) {}

    std::size_t Read(void* data, std::size_t size) override
    {
        const ssize_t n = ReadUpTo(fd_, data, size);
        if (n < 0)
            ThrowFileError(errno, fileName_);
        position_ += static_cast<std::uint64_t>(n);
        return static_cast<std::size_t>(n);
    }

    std::uint64_t Remaining() const override { return position_ < size_ ? size_ - position_ : 0; }

private:
    int fd_;
    std::uint64_t size_;
    std::uint64_t position_ = 0;
    const std::string& fileName_;
};

class MemorySource : public ByteSource {
public:
    MemorySource(const void* data, std::size_t size) : data_(static_cast<const char*>(data)), size_(size) {}

    std::size_t Read(void* data, std::size_t size) override
    {
        const std::size_t n = std::min(size, size_ - position_);
        if (n > 0)
            std::memcpy(data, data_ + position_, n);
        position_ += n;
        return n;
    }

    std::uint64_t Remaining() const override { return size_ - position_; }

private:
    const char* data_;
    std::size_t size_;
    std::size_t position_ = 0;
};

// Collects the whole document: a settings file is small, and its size must be
// known before a write in place touches the old one.
class MemorySink : public ByteSink {
public:
    explicit MemorySink(std::string& bytes) : bytes_(bytes) {}

    void Write(const void* data, std::size_t size) override { bytes_.append(static_cast<const char*>(data), size); }

private:
    std::string& bytes_;
};

// Runs `body`, turning whatever it throws into the error it stands for.
std::optional<DocumentError> Guarded(const std::function<void()>& body)
{
    try {
        body();
    } catch (const ArchiveException& e) {
        return e.error();
    } catch (const std::exception&) {
        // Exhausted memory and anything else the document raises.
        return DocumentError{DocumentError::Kind::Other, {}};
    }
    return std::nullopt;
}

}  // namespace

std::optional<DocumentError> ReadDocumentFile(const std::string& fileName, const std::function<void()>& opened,
                                              const std::function<void(Archive&)>& read)
{
    // A named pipe without a writer opens at once; it has no size, so it
    // loads like an empty file.
    const int fd = OpenForReading(fileName);
    if (fd < 0)
        return DocumentError{DocumentError::Kind::File, FileErrorFromErrno(errno, fileName)};
    FileDescriptor file(fd);
    FileStatus st;
    if (const int err = GetOpenFileStatus(fd, st))
        return DocumentError{DocumentError::Kind::File, FileErrorFromErrno(err, fileName)};
    if (st.type == FileStatus::Type::folder)
        return DocumentError{DocumentError::Kind::File, FileErrorFromErrno(EISDIR, fileName)};

    if (opened)
        opened();
    if (st.size == 0)
        return std::nullopt;
    FileSource source(fd, st.size, fileName);
    return Guarded([&] {
        Archive ar(source);
        read(ar);
    });
}

std::optional<DocumentError> ReadDocumentBytes(const void* data, std::size_t size,
                                               const std::function<void(Archive&)>& read)
{
    if (size == 0)
        return std::nullopt;
    MemorySource source(data, size);
    return Guarded([&] {
        Archive ar(source);
        read(ar);
    });
}

std::optional<DocumentError> WriteDocumentBytes(std::string& bytes, const std::function<void(Archive&)>& write)
{
    bytes.clear();
    MemorySink sink(bytes);
    return Guarded([&] {
        Archive ar(sink);
        write(ar);
        ar.Flush();
    });
}

std::optional<DocumentError> WriteDocumentFile(const std::string& fileName, const std::function<void(Archive&)>& write)
{
    std::string bytes;
    if (auto error = WriteDocumentBytes(bytes, write))
        return error;

    ReplacingFile file(fileName);
    ReplacingFile::Options options;
    options.fallback = ReplacingFile::Fallback::RestoreTarget;
    options.reserve = bytes.size();
    options.durability = ReplacingFile::Durability::Synced;
    auto error = file.Open(options);
    if (!error)
        error = file.Write(bytes.data(), bytes.size());
    if (!error)
        error = file.Finish();
    if (error)
        return DocumentError{DocumentError::Kind::File, *error};
    return std::nullopt;
}

}  // namespace core
