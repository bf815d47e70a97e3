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

namespace {

// Reads the regular file `name` whole into the room `room(size)` gives for
// the size it states. 0, errno, or EIO as ReadWholeFile.
template <class Room>
int ReadWhole(const std::string& name, Room room)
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
    const ssize_t got = ReadUpTo(fd.get(), room(size), size);
    if (got < 0)
        return errno;
    return static_cast<std::size_t>(got) == size ? 0 : EIO;
}

}  // namespace

int ReadWholeFile(const std::string& name, std::string& bytes)
{
    return ReadWhole(name, [&bytes](std::size_t size) {
        // Room that must grow is made anew: what it held would be copied
        // over, only to be read over again.
        if (size > bytes.capacity()) {
            std::string().swap(bytes);
            bytes.reserve(size);
        }
        bytes.resize(size);
        return bytes.data();
    });
}

int WholeFileBuffer::Read(const std::string& name, std::string_view& bytes)
{
    std::size_t size = 0;
    const int err = ReadWhole(name, [this, &size](std::size_t wanted) {
        // Uncleared: the read fills what is used.
        if (wanted > capacity_) {
            room_.reset(new char[wanted]);
            capacity_ = wanted;
        }
        size = wanted;
        return room_.get();
    });
    bytes = std::string_view(room_.get(), size);
    return err;
}

}  // namespace core
