#include "core/header_writer.h"

#include "core/decimal_rows.h"
#include "core/path_rules.h"
#include "core/posix_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace core {

namespace {

// One source chunk. A multiple of the row width, so every chunk but the last
// ends on a row boundary and rows never straddle two reads.
constexpr std::size_t kSourceBufferSize = 65536;
static_assert(kSourceBufferSize % kDecimalValuesPerRow == 0);

// The output buffer: large enough that a big source costs few write calls,
// small enough that a small one does not pay for faulting in pages it never
// fills.
constexpr std::size_t kSmallOutputBuffer = std::size_t{128} << 10;
constexpr std::size_t kLargeOutputBuffer = std::size_t{1} << 20;
constexpr std::uint64_t kLargeSourcesLength = std::uint64_t{1} << 20;

// Source bytes formatted per reservation of output room: a whole number of
// rows whose text fits the small buffer with room to spare.
constexpr std::size_t kBatchSize = 8192;
static_assert(kBatchSize % kDecimalValuesPerRow == 0 && kSourceBufferSize % kBatchSize == 0);
static_assert(DecimalRowsBound(kBatchSize) <= kSmallOutputBuffer / 2);

// Buffers the header's bytes and hands them to the replacing file in large
// writes. The first failure is kept and ends every later write.
class HeaderOutput {
public:
    HeaderOutput(ReplacingFile& file, std::size_t capacity)
        : file_(file), capacity_(capacity), buffer_(new char[capacity])
    {
    }

    // Room for `size` bytes (at most the capacity) at the returned position,
    // or null after a failed write.
    char* Reserve(std::size_t size)
    {
        if (capacity_ - used_ < size && !Flush())
            return nullptr;
        return buffer_.get() + used_;
    }

    void Commit(const char* end) { used_ = static_cast<std::size_t>(end - buffer_.get()); }

    bool Append(std::string_view text)
    {
        while (!text.empty()) {
            const std::size_t part = std::min(text.size(), capacity_);
            char* p = Reserve(part);
            if (p == nullptr)
                return false;
            std::memcpy(p, text.data(), part);
            used_ += part;
            text.remove_prefix(part);
        }
        return true;
    }

    bool Flush()
    {
        if (error_)
            return false;
        error_ = file_.Write(buffer_.get(), used_);
        used_ = 0;
        return !error_;
    }

    const std::optional<FileError>& error() const { return error_; }

private:
    ReplacingFile& file_;
    const std::size_t capacity_;
    std::unique_ptr<char[]> buffer_;
    std::size_t used_ = 0;
    std::optional<FileError> error_;
};

// Opened without waiting: a named pipe with no writer would otherwise hold
// the run forever. Like a device, it states a length of 0 and gives an empty
// block.
int OpenSource(const std::string& name)
{
    return ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}

// Writes the data rows of `size` bytes (a whole number of rows unless
// `endsSource`); the source's last value goes without its comma.
bool WriteRows(HeaderOutput& out, const unsigned char* data, std::size_t size, bool endsSource)
{
    while (size > 0) {
        const std::size_t batch = std::min(size, kBatchSize);
        char* p = out.Reserve(DecimalRowsBound(batch));
        if (p == nullptr)
            return false;
        size -= batch;
        out.Commit(FormatDecimalRows(data, batch, endsSource && size == 0, p));
        data += batch;
    }
    return true;
}

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// What the run knows of the header while it writes the new one beside it.
struct OutputIdentity {
    std::string fileName;
    bool exists = false;
    struct stat st {};
};

// Appends the block of one source, or gives the error that ends the run.
std::optional<FileError> ConvertSource(HeaderOutput& out, unsigned char* buffer, const std::string& name,
                                       const std::string& stored, const std::string& sourceName,
                                       const OutputIdentity& output)
{
    // The header would be read while it is being replaced: its old content
    // would silently go into the new one.
    if (sourceName == output.fileName)
        return FileError{FileErrorCause::sharingViolation, sourceName};
    const FileDescriptor source(OpenSource(sourceName));
    if (!source.valid())
        return FileErrorFromErrno(errno, sourceName);
    struct stat st {};
    if (::fstat(source.get(), &st) != 0)
        return FileErrorFromErrno(errno, sourceName);
    if (output.exists && SameFile(st, output.st))
        return FileError{FileErrorCause::sharingViolation, sourceName};

    // The length is taken once, before any byte is read, because the
    // declaration that comes first states it; what is read must match it.
    const std::uint64_t length = static_cast<std::uint64_t>(st.st_size);
    std::string declaration = "const char ";
    declaration += name;
    declaration += '_';
    declaration += GetNamePart(stored);
    declaration += '_';
    declaration += GetExtPart(stored);
    declaration += "[ ";
    declaration += std::to_string(length);
    declaration += "] = {\r\n";
    if (!out.Append(declaration))
        return out.error();

    for (std::uint64_t left = length; left > 0;) {
        const std::size_t chunk = static_cast<std::size_t>(std::min<std::uint64_t>(left, kSourceBufferSize));
        // Fewer bytes than the length taken mean the file shrank meanwhile.
        const ssize_t got = ReadUpTo(source.get(), buffer, chunk);
        if (got < 0)
            return FileErrorFromErrno(errno, sourceName);
        if (static_cast<std::size_t>(got) < chunk)
            return FileError{FileErrorCause::endOfFile, sourceName};
        left -= chunk;
        if (!WriteRows(out, buffer, chunk, left == 0))
            return out.error();
    }
    if (!out.Append("};\r\n"))
        return out.error();
    return std::nullopt;
}

// The output buffer for the listed sources: past 1 MiB of sources in all (a
// header of some 4 MiB), fewer write calls outweigh faulting in more pages.
std::size_t OutputBufferSize(const ConversionList& list, const std::string& baseDir)
{
    std::uint64_t length = 0;
    for (int i = 0; i < list.m_nFileCount; ++i) {
        struct stat st {};
        // One that cannot be looked at now fails on opening; its size does not matter.
        if (::stat(ToFileName(baseDir, list.m_strFile[static_cast<std::size_t>(i)]).c_str(), &st) == 0 &&
            S_ISREG(st.st_mode))
            length += static_cast<std::uint64_t>(st.st_size);
    }
    return length > kLargeSourcesLength ? kLargeOutputBuffer : kSmallOutputBuffer;
}

}  // namespace

std::optional<FileError> WriteHeader(const ConversionList& list, const std::string& baseDir,
                                     ReplacingFile::Commit commit)
{
    OutputIdentity output;
    output.fileName = ToFileName(baseDir, list.m_strOutputFile);
    if (!list.CountIsValid())
        return FileError{FileErrorCause::generic, output.fileName};
    output.exists = ::stat(output.fileName.c_str(), &output.st) == 0;

    ReplacingFile file(output.fileName);
    if (auto err = file.Open())
        return err;
    HeaderOutput out(file, OutputBufferSize(list, baseDir));
    const auto buffer = std::make_unique_for_overwrite<unsigned char[]>(kSourceBufferSize);
    const std::string name = GetNamePart(list.m_strOutputFile);
    for (int i = 0; i < list.m_nFileCount; ++i) {
        const std::string& stored = list.m_strFile[static_cast<std::size_t>(i)];
        if (auto err = ConvertSource(out, buffer.get(), name, stored, ToFileName(baseDir, stored), output))
            return err;
    }
    if (!out.Flush())
        return out.error();
    return file.Finish(commit);
}

}  // namespace core
