#include "core/header_writer.h"

#include "core/path_rules.h"
#include "core/posix_file.h"

#include <algorithm>
#include <array>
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
constexpr std::size_t kValuesPerRow = 32;
static_assert(kSourceBufferSize % kValuesPerRow == 0);

// Large enough that a 16 MiB source costs only a few dozen write calls.
constexpr std::size_t kOutputBufferSize = std::size_t{1} << 20;

// The text of every byte value with its comma ("0," .. "255,") in the first
// four bytes and the text's length in the fifth. An entry is always stored
// whole; the bytes past the text are overwritten by what follows, so a row
// needs eight bytes of room beyond its last value's start, like CR LF does.
struct alignas(8) ValueText {
    char bytes[8];
    std::size_t length() const { return static_cast<unsigned char>(bytes[4]); }
};

constexpr std::array<ValueText, 256> MakeValueTexts()
{
    std::array<ValueText, 256> table{};
    for (int v = 0; v < 256; ++v) {
        char* p = table[v].bytes;
        if (v >= 100)
            *p++ = static_cast<char>('0' + v / 100);
        if (v >= 10)
            *p++ = static_cast<char>('0' + v / 10 % 10);
        *p++ = static_cast<char>('0' + v % 10);
        *p++ = ',';
        table[v].bytes[4] = static_cast<char>(p - table[v].bytes);
    }
    return table;
}

constexpr std::array<ValueText, 256> kValueTexts = MakeValueTexts();

// 32 texts of at most four bytes, the slack of the last eight-byte store and CR LF.
constexpr std::size_t kMaxRowBytes = kValuesPerRow * 4 + 4 + 2;

// Buffers the header's bytes and hands them to the replacing file in large
// writes. The first failure is kept and ends every later write.
class HeaderOutput {
public:
    explicit HeaderOutput(ReplacingFile& file) : file_(file), buffer_(new char[kOutputBufferSize]) {}

    // Room for `size` bytes (at most kOutputBufferSize) at the returned
    // position, or null after a failed write.
    char* Reserve(std::size_t size)
    {
        if (kOutputBufferSize - used_ < size && !Flush())
            return nullptr;
        return buffer_.get() + used_;
    }

    void Commit(const char* end) { used_ = static_cast<std::size_t>(end - buffer_.get()); }

    bool Append(std::string_view text)
    {
        while (!text.empty()) {
            const std::size_t part = std::min(text.size(), kOutputBufferSize);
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
    const unsigned char* const end = data + size;
    while (data != end) {
        char* p = out.Reserve(kMaxRowBytes);
        if (p == nullptr)
            return false;
        if (end - data >= static_cast<std::ptrdiff_t>(kValuesPerRow)) {
            // Four values at a time: their offsets depend on each other only
            // within the group, which keeps the processor's pipelines full.
            for (std::size_t i = 0; i < kValuesPerRow; i += 4) {
                const ValueText& a = kValueTexts[data[i]];
                const ValueText& b = kValueTexts[data[i + 1]];
                const ValueText& c = kValueTexts[data[i + 2]];
                const ValueText& d = kValueTexts[data[i + 3]];
                const std::size_t atB = a.length(), atC = atB + b.length(), atD = atC + c.length();
                std::memcpy(p, a.bytes, 8);
                std::memcpy(p + atB, b.bytes, 8);
                std::memcpy(p + atC, c.bytes, 8);
                std::memcpy(p + atD, d.bytes, 8);
                p += atD + d.length();
            }
            data += kValuesPerRow;
        } else {
            for (; data != end; ++data) {
                const ValueText& v = kValueTexts[*data];
                std::memcpy(p, v.bytes, 8);
                p += v.length();
            }
        }
        if (data == end && endsSource)
            --p;
        p[0] = '\r';
        p[1] = '\n';
        out.Commit(p + 2);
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
    // Only a crafted settings file holds a NUL; the system would see the
    // name cut short at it and read another file.
    if (sourceName.find('\0') != std::string::npos)
        return FileErrorFromErrno(EINVAL, sourceName);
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

// At least the header's size, for a header written in place to reserve
// before it overwrites anything: the decimal texts take one to three digits,
// so the exact size would need every byte read. A source that cannot be
// looked at counts nothing; the run fails on it anyway.
std::uint64_t HeaderSizeBound(const ConversionList& list, const std::string& baseDir)
{
    const std::string name = GetNamePart(list.m_strOutputFile);
    std::uint64_t bound = 0;
    for (int i = 0; i < list.m_nFileCount; ++i) {
        const std::string& stored = list.m_strFile[static_cast<std::size_t>(i)];
        struct stat st {};
        if (::stat(ToFileName(baseDir, stored).c_str(), &st) != 0)
            continue;
        const auto length = static_cast<std::uint64_t>(st.st_size);
        bound += 64 + name.size() + stored.size() + length * 4 + (length / kValuesPerRow + 1) * 2;
    }
    return bound;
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
    ReplacingFile::Options options;
    options.commit = commit;
    options.fallback = ReplacingFile::Fallback::WriteTarget;
    options.reserve = HeaderSizeBound(list, baseDir);
    if (auto err = file.Open(options))
        return err;
    HeaderOutput out(file);
    const auto buffer = std::make_unique<unsigned char[]>(kSourceBufferSize);
    const std::string name = GetNamePart(list.m_strOutputFile);
    for (int i = 0; i < list.m_nFileCount; ++i) {
        const std::string& stored = list.m_strFile[static_cast<std::size_t>(i)];
        if (auto err = ConvertSource(out, buffer.get(), name, stored, ToFileName(baseDir, stored), output))
            return err;
    }
    if (!out.Flush())
        return out.error();
    return file.Finish();
}

}  // namespace core
