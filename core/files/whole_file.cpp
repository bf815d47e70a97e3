// Built on the file layer's contracts alone, so both systems share it.
#include "core/files/file_system.h"
#include "core/files/posix_file.h"
#include "core/files/replacing_file.h"

#include <cerrno>

namespace core {

std::optional<FileError> WriteWholeFile(const std::string& target, std::string_view text, ReplacingFile::Commit commit)
{
    ReplacingFile file(target);
    if (auto err = file.Open({.commit = commit}))
        return err;
    if (auto err = file.Write(text.data(), text.size()))
        return err;
    return file.Finish();
}

int ReadWholeFile(const std::string& name, std::string& bytes)
{
    const FileDescriptor fd(OpenForReading(name));
    if (!fd.valid())
        return errno;
    FileStatus st;
    if (const int err = GetOpenFileStatus(fd.get(), st))
        return err;
    if (st.type != FileStatus::Type::regular)
        return EIO;
    const auto size = static_cast<std::size_t>(st.size);
    // Room that must grow is made anew: what it held would be copied over,
    // only to be read over again.
    if (size > bytes.capacity()) {
        std::string().swap(bytes);
        bytes.reserve(size);
    }
    bytes.resize(size);
    const ssize_t got = ReadUpTo(fd.get(), bytes.data(), size);
    if (got < 0)
        return errno;
    return static_cast<std::size_t>(got) == size ? 0 : EIO;
}

}  // namespace core
