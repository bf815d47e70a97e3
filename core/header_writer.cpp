#include "core/header_writer.h"

#include "core/identifiers.h"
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

// The row width divides the chunk size, so every chunk but the last ends on a
// row boundary and rows never straddle two reads.
constexpr std::size_t kValuesPerRow = 32;
static_assert(HeaderForm::kChunkSize % kValuesPerRow == 0);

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

// The window's form: decimal values, 32 a row, CR LF line ends, nothing
// around the blocks.
class ExactForm final : public HeaderForm {
public:
    explicit ExactForm(std::string outputStored) : outputStored_(std::move(outputStored)) {}

    bool BeginHeader(HeaderOutput&) override { return true; }

    bool BeginSource(HeaderOutput& out, const std::string& stored, std::uint64_t length) override
    {
        std::string declaration = "const char ";
        declaration += ExactIdentifier(outputStored_, stored);
        declaration += "[ ";
        declaration += std::to_string(length);
        declaration += "] = {\r\n";
        return out.Append(declaration);
    }

    bool Bytes(HeaderOutput& out, const unsigned char* data, std::size_t size, bool endsSource) override
    {
        return WriteRows(out, data, size, endsSource);
    }

    bool EndSource(HeaderOutput& out) override { return out.Append("};\r\n"); }
    bool EndHeader(HeaderOutput&) override { return true; }

private:
    std::string outputStored_;
};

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
std::optional<FileError> ConvertSource(HeaderOutput& out, HeaderForm& form, unsigned char* buffer,
                                       const HeaderSource& source, const OutputIdentity& output)
{
    const std::string& sourceName = source.fileName;
    // The header would be read while it is being replaced: its old content
    // would silently go into the new one.
    if (sourceName == output.fileName)
        return FileError{FileErrorCause::sharingViolation, sourceName};
    const FileDescriptor fd(OpenSource(sourceName));
    if (!fd.valid())
        return FileErrorFromErrno(errno, sourceName);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0)
        return FileErrorFromErrno(errno, sourceName);
    if (output.exists && SameFile(st, output.st))
        return FileError{FileErrorCause::sharingViolation, sourceName};

    // The length is taken once, before any byte is read, because the
    // declaration that comes first states it; what is read must match it.
    const std::uint64_t length = static_cast<std::uint64_t>(st.st_size);
    if (!form.BeginSource(out, source.stored, length))
        return out.error();
    for (std::uint64_t left = length; left > 0;) {
        const std::size_t chunk = static_cast<std::size_t>(std::min<std::uint64_t>(left, HeaderForm::kChunkSize));
        // Fewer bytes than the length taken mean the file shrank meanwhile.
        const ssize_t got = ReadUpTo(fd.get(), buffer, chunk);
        if (got < 0)
            return FileErrorFromErrno(errno, sourceName);
        if (static_cast<std::size_t>(got) < chunk)
            return FileError{FileErrorCause::endOfFile, sourceName};
        left -= chunk;
        if (!form.Bytes(out, buffer, chunk, left == 0))
            return out.error();
    }
    if (!form.EndSource(out))
        return out.error();
    return std::nullopt;
}

}  // namespace

std::unique_ptr<HeaderForm> MakeExactForm(std::string outputStored)
{
    return std::make_unique<ExactForm>(std::move(outputStored));
}

std::optional<FileError> WriteHeader(const std::string& outputFileName, const std::vector<HeaderSource>& sources,
                                     HeaderForm& form, ReplacingFile::Commit commit)
{
    OutputIdentity output;
    output.fileName = outputFileName;
    output.exists = ::stat(output.fileName.c_str(), &output.st) == 0;

    ReplacingFile file(output.fileName);
    if (auto err = file.Open())
        return err;
    HeaderOutput out(file);
    const auto buffer = std::make_unique<unsigned char[]>(HeaderForm::kChunkSize);
    if (!form.BeginHeader(out))
        return out.error();
    for (const HeaderSource& source : sources) {
        if (auto err = ConvertSource(out, form, buffer.get(), source, output))
            return err;
    }
    if (!form.EndHeader(out) || !out.Flush())
        return out.error();
    return file.Finish(commit);
}

std::optional<FileError> WriteHeader(const ConversionList& list, const std::string& baseDir,
                                     ReplacingFile::Commit commit)
{
    const std::string outputFileName = ToFileName(baseDir, list.m_strOutputFile);
    if (!list.CountIsValid())
        return FileError{FileErrorCause::generic, outputFileName};
    std::vector<HeaderSource> sources;
    for (int i = 0; i < list.m_nFileCount; ++i) {
        const std::string& stored = list.m_strFile[static_cast<std::size_t>(i)];
        sources.push_back({stored, ToFileName(baseDir, stored)});
    }
    ExactForm form(list.m_strOutputFile);
    return WriteHeader(outputFileName, sources, form, commit);
}

}  // namespace core
