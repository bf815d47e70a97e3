/*
 * Carries out the core's file system requests with POSIX calls. The status calls share one
 * conversion and differ in whether they follow a link, look at the link itself or take an open
 * descriptor. Calls that give an int report 0 or an errno value, except OpenForReading, which
 * gives the descriptor, or -1 with errno left set.
 */
#include "core/files/file_system.h"

#include "core/files/posix_file.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace core {

namespace {

void FromStat(const struct stat& st, FileStatus& status)
{
    status.type = S_ISREG(st.st_mode) ? FileStatus::Type::regular
        : S_ISDIR(st.st_mode)         ? FileStatus::Type::folder
        : S_ISLNK(st.st_mode)         ? FileStatus::Type::link
                                      : FileStatus::Type::other;
    status.size = static_cast<std::uint64_t>(st.st_size);
    status.device = static_cast<std::uint64_t>(st.st_dev);
    status.index = static_cast<std::uint64_t>(st.st_ino);
}

struct DirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};

}  // namespace

int GetFileStatus(const std::string& name, FileStatus& status)
{
    struct stat st {};
    if (::stat(name.c_str(), &st) != 0)
        return errno;
    FromStat(st, status);
    return 0;
}

int GetLinkStatus(const std::string& name, FileStatus& status)
{
    struct stat st {};
    // A dangling link succeeds here, where GetFileStatus gives ENOENT.
    if (::lstat(name.c_str(), &st) != 0)
        return errno;
    FromStat(st, status);
    return 0;
}

int GetOpenFileStatus(int fd, FileStatus& status)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return errno;
    FromStat(st, status);
    return 0;
}

int OpenForReading(const std::string& name)
{
    // O_NONBLOCK: a named pipe without a writer must not hang the program.
    // Regular files ignore it.
    int fd;
    do {
        fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

int ListFolder(const std::string& name, std::vector<std::string>& names)
{
    const std::unique_ptr<DIR, DirCloser> dir(::opendir(name.c_str()));
    if (!dir)
        return errno;
    for (;;) {
        // readdir gives null at the end and on failure alike, and only a failure sets errno:
        // clearing it first makes the return below 0 at the end. Names listed before a failure
        // stay in `names`.
        errno = 0;
        const dirent* entry = ::readdir(dir.get());
        if (entry == nullptr)
            return errno;
        const std::string entryName = entry->d_name;
        if (entryName != "." && entryName != "..")
            names.push_back(entryName);
    }
}

int MakeFolder(const std::string& name)
{
    // An existing name gives EEXIST, which MakeParentFolders takes as success.
    return ::mkdir(name.c_str(), 0777) == 0 ? 0 : errno;
}

std::size_t FileNameRootLength(std::string_view name)
{
    // Counts one slash at most: 1 for "//a", 0 for "a/b".
    return name.starts_with('/') ? 1 : 0;
}

bool IsAbsoluteFileName(std::string_view name)
{
    return name.starts_with('/');
}

std::optional<std::string> CurrentFolder()
{
    std::vector<char> buf(4096);
    while (::getcwd(buf.data(), buf.size()) == nullptr) {
        if (errno != ERANGE)
            return std::nullopt;
        // A path too long for 4096 bytes is tried again with 8192, then 16384.
        buf.resize(buf.size() * 2);
    }
    return std::string(buf.data());
}

std::filesystem::path ToFsPath(const std::string& name)
{
    return name;
}

std::string FromFsPath(const std::filesystem::path& path)
{
    return path.generic_string();
}

}  // namespace core
