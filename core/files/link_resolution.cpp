#include "core/files/link_resolution.h"

#include "core/path_rules.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace core {

namespace {

// The kernel's limit on the links of one lookup; POSIX leaves it open.
constexpr int kMaxLinks = 40;
constexpr long kProcMagic = 0x9fa0;

bool IsKernelLink(int folder, const std::string& name)
{
    const FileDescriptor link(::openat(folder, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    struct statfs fs {};
    return link.valid() && ::fstatfs(link.get(), &fs) == 0 && fs.f_type == kProcMagic;
}

// The descriptor a link in /proc/self/fd (or /dev/fd, the same folder) stands
// for, or -1 for any other link.
int OwnDescriptor(int folder, const std::string& name)
{
    struct stat here {}, own {};
    if (::fstat(folder, &here) != 0 || ::stat("/proc/self/fd", &own) != 0 || !SameFile(here, own))
        return -1;
    if (name.empty() || name.size() > 9 || name.find_first_not_of("0123456789") != std::string::npos)
        return -1;
    return std::stoi(name);
}

// The rule of fs.protected_symlinks: in a sticky folder that others may
// write, a link planted by a third user is not followed.
bool MayFollow(int folder, const struct stat& link)
{
    struct stat st {};
    if (::fstat(folder, &st) != 0)
        return false;
    if ((st.st_mode & S_ISVTX) == 0 || (st.st_mode & S_IWOTH) == 0)
        return true;
    return link.st_uid == ::geteuid() || link.st_uid == st.st_uid;
}

}  // namespace

ResolvedTarget ResolveTarget(const std::string& name)
{
    ResolvedTarget result;
    std::string path = name;
    FileDescriptor from;  // what a relative `path` starts from; invalid: the current folder
    for (int links = 0;; ++links) {
        std::string folder = GetDirPart(path, "/");
        if (folder.empty())
            folder = ".";
        result.name = GetFilePart(path, "/");
        const int at = from.valid() && !path.empty() && path.front() != '/' ? from.get() : AT_FDCWD;
        result.folder = FileDescriptor(::openat(at, folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (!result.folder.valid()) {
            result.error = errno;
            return result;
        }
        if (result.name.empty())
            return result;
        struct stat st {};
        if (::fstatat(result.folder.get(), result.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT)
                result.error = errno;
            return result;
        }
        if (!S_ISLNK(st.st_mode))
            return result;
        if (IsKernelLink(result.folder.get(), result.name)) {
            result.kernelLink = true;
            result.ownDescriptor = OwnDescriptor(result.folder.get(), result.name);
            return result;
        }
        if (links == kMaxLinks) {
            result.error = ELOOP;
            return result;
        }
        if (!MayFollow(result.folder.get(), st)) {
            result.error = EACCES;
            return result;
        }
        char buf[PATH_MAX];
        const ssize_t n = ::readlinkat(result.folder.get(), result.name.c_str(), buf, sizeof buf);
        if (n <= 0 || static_cast<size_t>(n) >= sizeof buf) {
            result.error = n < 0 ? errno : n == 0 ? ENOENT : ENAMETOOLONG;
            return result;
        }
        path.assign(buf, static_cast<size_t>(n));
        from = std::move(result.folder);
    }
}

}  // namespace core
