#include "core/replacing_file.h"

#include "core/posix_file.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace core {

namespace {

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Follows symbolic links one step at a time rather than with realpath(), so a
// dangling link resolves to the file it names and that file gets created.
// A loop ends after as many steps as the system allows; stat() then reports it.
std::string ResolveLinks(const std::string& target)
{
    std::string path = target;
    for (int step = 0; step < 40; ++step) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return path;
        char buf[PATH_MAX];
        const ssize_t n = ::readlink(path.c_str(), buf, sizeof buf);
        if (n <= 0 || static_cast<size_t>(n) >= sizeof buf)
            return path;
        const std::string link(buf, static_cast<size_t>(n));
        path = link.front() == '/' ? link : FolderOf(path) + link;
    }
    return path;
}

std::string TempNameFor(const std::string& target, unsigned salt)
{
    const std::string dir = FolderOf(target);
    const std::string base = target.substr(dir.size());
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".%08x.tmp", salt);
    return dir + "." + base + suffix;
}

}  // namespace

ReplacingFile::ReplacingFile(std::string target)
    : target_(std::move(target)), resolved_(ResolveLinks(target_))
{
}

ReplacingFile::~ReplacingFile()
{
    Abandon();
}

std::optional<FileError> ReplacingFile::Open(Fallback fallback)
{
    // An empty name would put the temporary file in the current folder and
    // only fail at the rename, after all the work.
    if (resolved_.empty())
        return FileErrorFromErrno(ENOENT, target_);

    struct stat st {};
    if (::stat(resolved_.c_str(), &st) != 0) {
        // A missing target is made; any other reason (a link loop, a file
        // used as a folder) would only show at the rename.
        if (errno != ENOENT)
            return FileErrorFromErrno(errno, target_);
    } else {
        // A directory is reported as such rather than as a failure to rename.
        if (S_ISDIR(st.st_mode))
            return FileErrorFromErrno(EISDIR, target_);
        // Renaming over a device or a pipe would replace the node itself.
        if (!S_ISREG(st.st_mode))
            return FileErrorFromErrno(EACCES, target_);
        // The rename needs only the folder's permission: a read-only file is
        // not ours to replace.
        if (::access(resolved_.c_str(), W_OK) != 0)
            return FileErrorFromErrno(errno, target_);
    }

    std::random_device rd;
    int lastErr = 0;
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::string name = TempNameFor(resolved_, rd());
        // Read access too: KeepIfUnchanged reads the new content back.
        fd_ = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ >= 0) {
            tempName_ = std::move(name);
            return std::nullopt;
        }
        lastErr = errno;
        if (lastErr != EEXIST)
            break;
    }
    if (fallback == Fallback::WriteTarget) {
        fd_ = ::open(resolved_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd_ >= 0)
            return std::nullopt;
        lastErr = errno;
    }
    return FileErrorFromErrno(lastErr, target_);
}

std::optional<FileError> ReplacingFile::Write(const void* data, std::size_t size)
{
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd_, p, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return FileErrorFromErrno(errno, target_);
        }
        p += n;
        size -= static_cast<size_t>(n);
    }
    return std::nullopt;
}

bool ReplacingFile::SameBytesAsTarget()
{
    const FileDescriptor other(::open(resolved_.c_str(), O_RDONLY | O_CLOEXEC));
    if (!other.valid())
        return false;
    struct stat a {}, b {};
    bool same = ::fstat(fd_, &a) == 0 && ::fstat(other.get(), &b) == 0 && a.st_size == b.st_size;
    if (same && ::lseek(fd_, 0, SEEK_SET) == 0) {
        static constexpr size_t kChunk = 1 << 16;
        std::unique_ptr<char[]> x(new char[kChunk]), y(new char[kChunk]);
        for (;;) {
            const ssize_t nx = ReadUpTo(fd_, x.get(), kChunk);
            const ssize_t ny = ReadUpTo(other.get(), y.get(), kChunk);
            if (nx < 0 || nx != ny || std::memcmp(x.get(), y.get(), static_cast<size_t>(nx)) != 0) {
                same = false;
                break;
            }
            if (static_cast<size_t>(nx) < kChunk)
                break;
        }
    } else {
        same = false;
    }
    return same;
}

std::optional<FileError> ReplacingFile::Finish(Commit commit)
{
    if (tempName_.empty()) {
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0)
            return FileErrorFromErrno(errno, target_);
        return std::nullopt;
    }
    if (commit == Commit::KeepIfUnchanged && SameBytesAsTarget()) {
        Abandon();
        return std::nullopt;
    }
    struct stat st {};
    if (::stat(resolved_.c_str(), &st) != 0) {
        // A missing target is made; any other reason (a link loop, a file
        // used as a folder) would only show at the rename.
        if (errno != ENOENT)
            return FileErrorFromErrno(errno, target_);
    } else {
        ::fchmod(fd_, st.st_mode & 07777);
        if (::fchown(fd_, st.st_uid, st.st_gid) != 0) {
            // Only root may give a file away; keeping our own ownership is fine.
        }
    }
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(tempName_.c_str());
        tempName_.clear();
        return FileErrorFromErrno(err, target_);
    }
    if (::rename(tempName_.c_str(), resolved_.c_str()) != 0) {
        const int err = errno;
        ::unlink(tempName_.c_str());
        tempName_.clear();
        return FileErrorFromErrno(err, target_);
    }
    tempName_.clear();
    return std::nullopt;
}

void ReplacingFile::Abandon()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!tempName_.empty()) {
        ::unlink(tempName_.c_str());
        tempName_.clear();
    }
}

}  // namespace core
