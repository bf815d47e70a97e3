#include "core/files/replacing_file.h"

#include "core/files/link_resolution.h"
#include "core/files/posix_file.h"
#include "core/files/temporary_names.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace core {

namespace {

// Read ahead of the incoming bytes while they still equal the target's, in
// pieces small enough to stay in the processor's cache beside them.
constexpr std::size_t kCompareChunk = std::size_t{128} << 10;

// A file's access list beyond its mode bits, as the kernel keeps it (libacl
// reads and writes this very attribute): a file without one has the list
// its mode bits give.
constexpr char kAccessListAttribute[] = "system.posix_acl_access";

// The access list of the file open as `fd`, in the kernel's form: empty
// when its mode bits give it. False where the filesystem keeps no lists or
// it cannot be read.
bool ReadAccessList(int fd, std::string& list)
{
    for (;;) {
        const ssize_t size = ::fgetxattr(fd, kAccessListAttribute, nullptr, 0);
        if (size < 0) {
            list.clear();
            return errno == ENODATA;
        }
        list.resize(static_cast<std::size_t>(size));
        const ssize_t got = ::fgetxattr(fd, kAccessListAttribute, list.data(), list.size());
        if (got >= 0) {
            list.resize(static_cast<std::size_t>(got));
            return true;
        }
        if (errno != ERANGE)  // else it grew meanwhile
            return false;
    }
}

// The bits a newly created file gets. umask() both reads and sets, so it is
// set back at once; saves run on one thread.
unsigned NewFileMode()
{
    const mode_t mask = ::umask(077);
    ::umask(mask);
    return 0666u & ~static_cast<unsigned>(mask);
}

// Frees the whole blocks a write in place reserved past the end of `fd`,
// which that write's end (or, when it was killed, the next write of the
// file) gives back. A file without them is left alone, its time too; a file
// system that cannot punch keeps them.
void GiveBackReservation(int fd)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_blksize <= 0)
        return;
    const off_t end = (st.st_size + st.st_blksize - 1) / st.st_blksize * st.st_blksize;
    const off_t used = static_cast<off_t>(st.st_blocks) * 512;
    if (used > end && ::fallocate(fd, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, end, used - end) != 0) {
    }
}

bool InPlaceAllowed(int err)
{
    // Only a folder that refuses new files; a full or read-only disk would
    // fail in place too.
    return err == EACCES || err == EPERM;
}

}  // namespace

ReplacingFile::ReplacingFile(std::string target) : target_(std::move(target)) {}

ReplacingFile::~ReplacingFile()
{
    Abandon();
}

std::optional<FileError> ReplacingFile::Open(const Options& options)
{
    Abandon();
    options_ = options;
    // An empty name would put the new file in the current folder and only
    // fail at the rename, after all the work; a NUL would cut the name short.
    if (target_.empty())
        return Error(ENOENT);
    if (target_.find('\0') != std::string::npos)
        return Error(EINVAL);

    ResolvedTarget resolved = ResolveTarget(target_);
    if (resolved.error != 0)
        return Error(resolved.error);
    if (resolved.name.empty())
        return Error(EISDIR);
    const int folder = resolved.folder.get();
    const char* name = resolved.name.c_str();
    struct stat st {};
    const bool exists = ::fstatat(folder, name, &st, 0) == 0;
    if (!exists && (errno != ENOENT || resolved.kernelLink))
        return Error(errno);
    if (exists && S_ISDIR(st.st_mode))
        return Error(EISDIR);
    if (resolved.kernelLink || (exists && !S_ISREG(st.st_mode)))
        return OpenStream(resolved, exists && S_ISREG(st.st_mode));
    // Replacing needs only the folder's permission: a read-only file is not
    // ours to replace. Kept as it is, it needs no write at all: the refusal
    // waits for the first difference.
    int refusal = 0;
    if (exists && ::faccessat(folder, name, W_OK, AT_EACCESS) != 0) {
        if (options_.commit != Commit::KeepIfUnchanged)
            return Error(errno);
        refusal = errno;
    }

    base_ = std::move(resolved.name);
    dirFd_ = resolved.folder.release();
    // Whatever a killed run left here goes now, not only when a later run
    // needs a temporary name of its own.
    RemoveAbandonedTemporaryFiles(dirFd_);
    if (auto err = LockTarget(exists)) {
        CloseAll();
        return err;
    }
    if (targetExists_ && refusal == 0) {
        const FileDescriptor writable(::openat(dirFd_, base_.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        if (writable.valid())
            GiveBackReservation(writable.get());
    }
    if (options_.commit == Commit::KeepIfUnchanged && targetExists_) {
        compareFd_ = ::openat(dirFd_, base_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (compareFd_ >= 0) {
            compareBuffer_ = std::make_unique_for_overwrite<char[]>(kCompareChunk);
            refusal_ = refusal;
            return std::nullopt;
        }
        // Not readable: nothing to compare with, so it is replaced.
    }
    if (refusal != 0) {
        CloseAll();
        return Error(refusal);
    }
    if (auto err = CreateOutput(0)) {
        CloseAll();
        return err;
    }
    return std::nullopt;
}

// Every writer of an existing file holds an exclusive flock on it from Open
// to the end, so two writes of one file, in place or replacing, follow one
// another instead of mixing their bytes. The file a waiting writer locked may
// have been replaced meanwhile: it then locks the file that holds the name
// now. What it learns of the target (mode, owner, access list) is taken under
// the lock.
std::optional<FileError> ReplacingFile::LockTarget(bool exists)
{
    targetExists_ = false;
    targetMode_ = NewFileMode();
    for (int attempt = 0; exists; ++attempt) {
        int fd = ::openat(dirFd_, base_.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0 && errno == EACCES)
            fd = ::openat(dirFd_, base_.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            return Error(errno == ENOENT ? EBUSY : errno);
        lockFd_ = fd;
        while (::flock(lockFd_, LOCK_EX) != 0) {
            if (errno != EINTR)
                return Error(errno);
        }
        struct stat held {}, named {};
        if (::fstat(lockFd_, &held) != 0)
            return Error(errno);
        if (::fstatat(dirFd_, base_.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(held, named)) {
            if (!S_ISREG(held.st_mode))
                return Error(EBUSY);
            targetExists_ = true;
            targetMode_ = held.st_mode & 07777u;
            targetUid_ = held.st_uid;
            targetGid_ = held.st_gid;
            return std::nullopt;
        }
        ::close(lockFd_);
        lockFd_ = -1;
        // The name went meanwhile (a writer of a new file will take it).
        exists = ::fstatat(dirFd_, base_.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0;
        if (attempt == 1000)
            return Error(EBUSY);
    }
    return std::nullopt;
}

std::optional<FileError> ReplacingFile::OpenStream(const ResolvedTarget& resolved, bool regular)
{
    // /dev/stdout and its kin name a descriptor of this process: written
    // through that very descriptor, so the output lands where the shell's
    // redirection stands (its offset, its append mode) and moves it on.
    // Another process's descriptor is a file opened anew: appending keeps
    // what others wrote to it before.
    if (resolved.ownDescriptor >= 0)
        fd_ = ::fcntl(resolved.ownDescriptor, F_DUPFD_CLOEXEC, 0);
    else
        fd_ = ::openat(resolved.folder.get(), resolved.name.c_str(),
                       O_WRONLY | O_NOCTTY | O_CLOEXEC | (regular ? O_APPEND : 0));
    if (fd_ < 0)
        return Error(errno);
    kind_ = Kind::Stream;
    return std::nullopt;
}

// Locks a file just created under a temporary name and checks that the name
// still holds it.
bool ReplacingFile::LockNamedFile(int fd) const
{
    struct stat held {}, named {};
    return ::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &held) == 0
        && ::fstatat(dirFd_, tempName_, &named, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(held, named);
}

// A process killed while a temporary name exists leaves that name; Open
// removed what such runs left in the folder.
template <class Make> int ReplacingFile::NewTemporaryName(Make make)
{
    int err = EEXIST;
    for (int attempt = 0; attempt < 16 && err == EEXIST; ++attempt) {
        MakeTemporaryName(tempName_);
        AnnounceTemporaryName(dirFd_, tempName_);
        err = make(static_cast<const char*>(tempName_));
        if (err != 0) {
            WithdrawTemporaryName(dirFd_, tempName_);
            tempName_[0] = '\0';
        }
    }
    return err;
}

std::optional<FileError> ReplacingFile::CreateOutput(std::uint64_t prefix)
{
    // The lock, taken before the file has any name, tells a sweep of
    // abandoned temporary files that this one is at work. No one can open an
    // unnamed file, so a new target's file is made with the mode a plain
    // creation gives it (umask, or the folder's default access list);
    // replacing a file, the target's mode and list follow.
    int fd = ::openat(dirFd_, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, targetExists_ ? 0600 : 0666);
    int err = fd < 0 ? errno : 0;
    if (fd >= 0) {
        unnamed_ = true;
        ::flock(fd, LOCK_EX);
        MarkTemporaryFile(fd);
    } else if (err == EOPNOTSUPP || err == EISDIR || err == EINVAL) {
        // The filesystem has no unnamed files: a hidden name it is, which
        // the command line removes when a signal ends it (and a later run,
        // when the process was killed outright). It stays 0600 until it has
        // the final name's mode. Until it is marked, its mode is the mark: a
        // writer killed in between leaves a file a sweep still knows.
        err = NewTemporaryName([&](const char* name) {
            fd = ::openat(dirFd_, name, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, kUnmarkedTemporaryMode);
            if (fd < 0)
                return errno;
            if (LockNamedFile(fd)) {
                MarkTemporaryFile(fd);
                if (::fchmod(fd, 0600) != 0) {
                    // A file system without modes: the mark alone tells.
                }
                return 0;
            }
            // A sweep took it for abandoned before the lock: a new name.
            ::close(fd);
            fd = -1;
            return EEXIST;
        });
    }
    if (fd < 0) {
        if (options_.fallback != Fallback::None && targetExists_ && InPlaceAllowed(err))
            return OpenInPlace(prefix);
        return Error(err);
    }
    fd_ = fd;
    kind_ = Kind::Replacement;
    if (targetExists_) {
        if (auto error = TakeTargetsOwnerAndMode())
            return error;
    } else if (!unnamed_ && ::fchmod(fd_, targetMode_) != 0) {
        // A filesystem without modes.
    }
    return CopyPrefix(prefix);
}

// Owner first (giving a file away clears set-id bits), then the bits, then
// the access list, all before the file has the target's name: made 0600, it
// is never more readable than the old one. Only root may give a file away;
// a member of the target's group keeps the group, as `sed -i` does, and
// otherwise the file stays ours. A filesystem without modes is fine too.
std::optional<FileError> ReplacingFile::TakeTargetsOwnerAndMode()
{
    if (::fchown(fd_, targetUid_, targetGid_) != 0 && ::fchown(fd_, static_cast<uid_t>(-1), targetGid_) != 0) {
    }
    if (::fchmod(fd_, targetMode_) != 0) {
    }
    // The target's access list; a list inherited from the folder's default
    // one would add what the target did not grant, so without one the new
    // file has none either (its mode bits are the target's already).
    std::string list;
    if (!ReadAccessList(lockFd_, list))
        return std::nullopt;  // no access lists here
    if (!list.empty()) {
        if (::fsetxattr(fd_, kAccessListAttribute, list.data(), list.size(), 0) != 0)
            return Error(errno);
    } else if (::fremovexattr(fd_, kAccessListAttribute) != 0 && errno != ENODATA) {
        return Error(errno);
    }
    return std::nullopt;
}

std::optional<FileError> ReplacingFile::OpenInPlace(std::uint64_t prefix)
{
    fd_ = ::openat(dirFd_, base_.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd_ < 0)
        return Error(errno);
    kind_ = Kind::InPlace;
    // Only the file this write holds locked may be written.
    struct stat held {}, opened {};
    if (::fstat(lockFd_, &held) != 0 || ::fstat(fd_, &opened) != 0 || !SameFile(held, opened))
        return Error(EBUSY);
    if (options_.fallback == Fallback::RestoreTarget) {
        struct stat st {};
        if (::fstat(fd_, &st) != 0)
            return Error(errno);
        oldBytes_.resize(static_cast<std::size_t>(st.st_size));
        const ssize_t got = ReadUpTo(fd_, oldBytes_.data(), oldBytes_.size());
        if (got < 0)
            return Error(errno);
        oldBytes_.resize(static_cast<std::size_t>(got));
    }
    // The space first, so a full disk shows before any old byte is lost.
    // A filesystem that cannot reserve is written without.
    if (options_.reserve > 0
        && ::fallocate(fd_, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(options_.reserve)) != 0
        && errno != EOPNOTSUPP && errno != ENOSYS)
        return Error(errno);
    if (::lseek(fd_, static_cast<off_t>(prefix), SEEK_SET) < 0)
        return Error(errno);
    return std::nullopt;
}

std::optional<FileError> ReplacingFile::CopyPrefix(std::uint64_t size)
{
    off_t in = 0, out = 0;
    const off_t end = static_cast<off_t>(size);
    while (in < end) {
        const ssize_t n = ::copy_file_range(compareFd_, &in, fd_, &out, static_cast<std::size_t>(end - in), 0);
        if (n > 0)
            continue;
        if (n == 0)
            return Error(EIO);  // the target shrank while it was compared
        if (errno == EINTR)
            continue;
        if (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP)
            return Error(errno);
        // No copy in the kernel between these files: through the buffer.
        while (in < end) {
            const std::size_t part = static_cast<std::size_t>(std::min<off_t>(end - in, kCompareChunk));
            const ssize_t got = ::pread(compareFd_, compareBuffer_.get(), part, in);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                return Error(got < 0 ? errno : EIO);
            if (::lseek(fd_, out, SEEK_SET) < 0)
                return Error(errno);
            if (auto err = WriteOut(compareBuffer_.get(), static_cast<std::size_t>(got)))
                return err;
            in += got;
            out += got;
        }
    }
    if (::lseek(fd_, out, SEEK_SET) < 0)
        return Error(errno);
    return std::nullopt;
}

std::optional<FileError> ReplacingFile::WriteOut(const char* data, std::size_t size)
{
    if (kind_ == Kind::InPlace)
        touched_ = true;
    while (size > 0) {
        const ssize_t n = ::write(fd_, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return Error(errno);
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return std::nullopt;
}

std::optional<FileError> ReplacingFile::Diverge()
{
    auto err = refusal_ != 0 ? Error(refusal_) : CreateOutput(matched_);
    ::close(compareFd_);
    compareFd_ = -1;
    compareBuffer_.reset();
    return err;
}

std::optional<FileError> ReplacingFile::Write(const void* data, std::size_t size)
{
    const char* p = static_cast<const char*>(data);
    if (compareFd_ >= 0) {
        while (size > 0) {
            if (compareUsed_ == compareFilled_) {
                const ssize_t n = ReadUpTo(compareFd_, compareBuffer_.get(), kCompareChunk);
                if (n <= 0)
                    break;  // the target ends here (or cannot be read): a difference
                compareFilled_ = static_cast<std::size_t>(n);
                compareUsed_ = 0;
            }
            const std::size_t part = std::min(size, compareFilled_ - compareUsed_);
            if (std::memcmp(p, compareBuffer_.get() + compareUsed_, part) != 0)
                break;
            p += part;
            size -= part;
            compareUsed_ += part;
            matched_ += part;
        }
        if (size == 0)
            return std::nullopt;
        if (auto err = Diverge())
            return err;
    }
    if (fd_ < 0)
        return Error(EBADF);
    return WriteOut(p, size);
}

std::optional<FileError> ReplacingFile::NameNewFile()
{
    if (unnamed_) {
        char self[32];
        std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd_);
        const auto link = [&](const char* name) {
            if (::linkat(AT_FDCWD, self, dirFd_, name, AT_SYMLINK_FOLLOW) == 0)
                return 0;
            // Without /proc only a privileged caller can name the file.
            if (errno == ENOENT && ::linkat(fd_, "", dirFd_, name, AT_EMPTY_PATH) == 0)
                return 0;
            return errno;
        };
        // A new target takes its name at once: nothing else is ever named.
        if (!targetExists_) {
            const int err = link(base_.c_str());
            if (err == 0) {
                UnmarkTemporaryFile(fd_);
                return std::nullopt;
            }
            if (err != EEXIST)
                return Error(err);
        }
        // Over an existing file the rename is what makes the change atomic;
        // the new file holds a name of its own only for that instant.
        if (const int err = NewTemporaryName(link))
            return Error(err);
    }
    if (::renameat(dirFd_, tempName_, dirFd_, base_.c_str()) != 0)
        return Error(errno);  // Abandon removes the temporary name
    WithdrawTemporaryName(dirFd_, tempName_);
    tempName_[0] = '\0';
    UnmarkTemporaryFile(fd_);
    return std::nullopt;
}

std::optional<FileError> ReplacingFile::Finish()
{
    if (compareFd_ >= 0) {
        const bool longer = compareUsed_ < compareFilled_ || ReadUpTo(compareFd_, compareBuffer_.get(), 1) != 0;
        if (!longer) {
            // The same bytes: nothing was made, nothing changes.
            CloseAll();
            return std::nullopt;
        }
        if (auto err = Diverge()) {
            Abandon();
            return err;
        }
    }
    const bool synced = options_.durability == Durability::Synced;
    std::optional<FileError> err;
    switch (kind_) {
    case Kind::None:
        err = Error(EBADF);
        break;
    case Kind::Stream:
        break;
    case Kind::InPlace: {
        const off_t end = ::lseek(fd_, 0, SEEK_CUR);
        if (end < 0 || ::ftruncate(fd_, end) != 0 || (synced && ::fsync(fd_) != 0))
            err = Error(errno);
        else
            GiveBackReservation(fd_);
        break;
    }
    case Kind::Replacement:
        if (synced && ::fsync(fd_) != 0) {
            err = Error(errno);
            break;
        }
        err = NameNewFile();
        if (!err && synced) {
            const FileDescriptor folder(::openat(dirFd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
            if (!folder.valid() || ::fsync(folder.get()) != 0)
                err = Error(errno);
        }
        break;
    }
    if (err) {
        Abandon();
        return err;
    }
    const int fd = fd_;
    fd_ = -1;
    const bool closed = ::close(fd) == 0;
    const int closeErr = errno;
    CloseAll();
    if (!closed && closeErr != EINTR)
        return Error(closeErr);
    return std::nullopt;
}

void ReplacingFile::RestoreOldBytes()
{
    std::size_t done = 0;
    while (done < oldBytes_.size()) {
        const ssize_t n = ::pwrite(fd_, oldBytes_.data() + done, oldBytes_.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        done += static_cast<std::size_t>(n);
    }
    if (::ftruncate(fd_, static_cast<off_t>(oldBytes_.size())) == 0 && options_.durability == Durability::Synced)
        ::fsync(fd_);
}

void ReplacingFile::Abandon()
{
    if (kind_ == Kind::InPlace && touched_ && options_.fallback == Fallback::RestoreTarget)
        RestoreOldBytes();
    if (tempName_[0] != '\0') {
        ::unlinkat(dirFd_, tempName_, 0);
        WithdrawTemporaryName(dirFd_, tempName_);
        tempName_[0] = '\0';
    }
    CloseAll();
}

void ReplacingFile::CloseAll()
{
    for (int* fd : {&fd_, &compareFd_, &lockFd_, &dirFd_}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
    kind_ = Kind::None;
    unnamed_ = false;
    touched_ = false;
    compareBuffer_.reset();
    compareUsed_ = compareFilled_ = 0;
    matched_ = 0;
    refusal_ = 0;
    oldBytes_.clear();
    oldBytes_.shrink_to_fit();
}

}  // namespace core
