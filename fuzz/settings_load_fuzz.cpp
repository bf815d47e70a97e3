// Fuzzes the load of a settings file. Every input is read twice, from memory
// and from a file (a memfd), and both loads must agree; a list that loaded
// must have a count within 0..10 and must store and load back unchanged.

#include "core/settings/archive.h"
#include "core/settings/document_file.h"
#include "core/settings/settings_file.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace {

class StringSink : public core::ByteSink {
public:
    void Write(const void* data, std::size_t size) override { bytes.append(static_cast<const char*>(data), size); }
    std::string bytes;
};

void Check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

bool Same(const core::ConversionList& a, const core::ConversionList& b)
{
    return a.m_nFileCount == b.m_nFileCount && a.m_strFile == b.m_strFile && a.m_strOutputFile == b.m_strOutputFile;
}

// A list that differs from anything a short input can give, to see what a load replaced.
core::ConversionList Earlier()
{
    core::ConversionList list;
    list.m_nFileCount = 3;
    list.m_strFile[9] = "earlier";
    list.m_strOutputFile = "earlier.h";
    return list;
}

std::optional<core::DocumentError> LoadFromFile(const uint8_t* data, size_t size, core::ConversionList& list)
{
    const int fd = ::memfd_create("settings", MFD_CLOEXEC);
    Check(fd >= 0, "memfd_create");
    Check(size == 0 || ::write(fd, data, size) == static_cast<ssize_t>(size), "write to the memfd");
    const auto error = core::LoadConversionList("/proc/self/fd/" + std::to_string(fd), list);
    ::close(fd);
    return error;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    core::ConversionList fromMemory = Earlier();
    const auto error = core::ReadDocumentBytes(
        data, size, [&](core::Archive& ar) { core::ReadConversionList(ar, fromMemory, "/nonexistent/"); });
    Check(fromMemory.CountIsValid(), "count within 0..10 after any load");
    if (error)
        Check(error->kind != core::DocumentError::Kind::File, "no file error from memory");

    core::ConversionList fromFile = Earlier();
    const auto fileError = LoadFromFile(data, size, fromFile);
    Check(fileError == error, "file and memory loads fail alike");
    Check(Same(fromFile, fromMemory), "file and memory loads give the same list");

    if (!error) {
        StringSink sink;
        {
            core::Archive ar(sink);
            core::WriteConversionList(ar, fromMemory);
            ar.Flush();
        }
        core::ConversionList back;
        const auto again = core::ReadDocumentBytes(sink.bytes.data(), sink.bytes.size(),
                                                   [&](core::Archive& ar) { core::ReadConversionList(ar, back, "/nonexistent/"); });
        Check(!again && Same(back, fromMemory), "a loaded list stores and loads back unchanged");
    }
    return 0;
}
