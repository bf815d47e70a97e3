#include "core/files/link_resolution.h"

#include "core/files/posix_file.h"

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

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool IsKernelLink(const std::string& path)
{
    const FileDescriptor link(::open(path.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    struct statfs fs {};
    return link.valid() && ::fstatfs(link.get(), &fs) == 0 && fs.f_type == kProcMagic;
}

// The rule of fs.protected_symlinks: in a sticky folder that others may
// write, a link planted by a third user is not followed.
bool MayFollow(const std::string& path, const struct stat& link)
{
    const std::string folder = FolderOf(path);
    struct stat st {};
    if (::stat(folder.empty() ? "." : folder.c_str(), &st) != 0)
        return false;
    if ((st.st_mode & S_ISVTX) == 0 || (st.st_mode & S_IWOTH) == 0)
        return true;
    return link.st_uid == ::geteuid() || link.st_uid == st.st_uid;
}

}  // namespace

ResolvedTarget ResolveTarget(const std::string& name)
{
    ResolvedTarget result;
    result.path = name;
    for (int links = 0;; ++links) {
        struct stat st {};
        if (::lstat(result.path.c_str(), &st) != 0) {
            if (errno != ENOENT)
                result.error = errno;
            return result;
        }
        if (!S_ISLNK(st.st_mode))
            return result;
        if (IsKernelLink(result.path)) {
            result.kernelLink = true;
            return result;
        }
        if (links == kMaxLinks) {
            result.error = ELOOP;
            return result;
        }
        if (!MayFollow(result.path, st)) {
            result.error = EACCES;
            return result;
        }
        char buf[PATH_MAX];
        const ssize_t n = ::readlink(result.path.c_str(), buf, sizeof buf);
        if (n <= 0 || static_cast<size_t>(n) >= sizeof buf) {
            result.error = n < 0 ? errno : n == 0 ? ENOENT : ENAMETOOLONG;
            return result;
        }
        const std::string link(buf, static_cast<size_t>(n));
        result.path = link.front() == '/' ? link : FolderOf(result.path) + link;
    }
}

}  // namespace core
