#include "core/files/temporary_names.h"

#include "core/files/posix_file.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace core {

namespace {

// A slot is claimed, then its name written, then its folder published: the
// signal handler reads only published slots, and only async-signal-safe
// atomics and unlinkat are involved.
struct PendingName {
    std::atomic<bool> claimed{false};
    std::atomic<int> dirFd{-1};
    TemporaryName name = {};
};
PendingName g_pending[4];

}  // namespace

// The mark of a writer's new file; see MarkTemporaryFile.
constexpr char kMark[] = "user.orvane.temporary";
constexpr char kMarkValue[] = "1";

void AnnounceTemporaryName(int dirFd, const TemporaryName& name)
{
    for (auto& slot : g_pending) {
        bool expected = false;
        if (slot.claimed.compare_exchange_strong(expected, true)) {
            std::memcpy(slot.name, name, sizeof slot.name);
            slot.dirFd.store(dirFd);
            return;
        }
    }
}

void WithdrawTemporaryName(int dirFd, const TemporaryName& name)
{
    for (auto& slot : g_pending) {
        if (slot.dirFd.load() == dirFd && std::strcmp(slot.name, name) == 0) {
            slot.dirFd.store(-1);
            slot.claimed.store(false);
            return;
        }
    }
}

void RemovePendingTemporaryFiles()
{
    for (auto& slot : g_pending) {
        const int dirFd = slot.dirFd.load();
        if (dirFd >= 0)
            ::unlinkat(dirFd, slot.name, 0);
    }
}

void MarkTemporaryFile(int fd)
{
    if (::fsetxattr(fd, kMark, kMarkValue, sizeof kMarkValue - 1, 0) != 0) {
    }
}

void UnmarkTemporaryFile(int fd)
{
    if (::fremovexattr(fd, kMark) != 0) {
    }
}

namespace {

bool IsMarked(int fd)
{
    char value[sizeof kMarkValue] = {};
    return ::fgetxattr(fd, kMark, value, sizeof value) == sizeof kMarkValue - 1
        && std::memcmp(value, kMarkValue, sizeof kMarkValue - 1) == 0;
}

// Whether no process holds a flock or a record lock (classic or open file
// description) on the file. The flock is kept when taken.
bool TakeUnlocked(int fd)
{
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        return false;
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    if (::fcntl(fd, F_OFD_GETLK, &probe) != 0 || probe.l_type != F_UNLCK)
        return false;
    probe = {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    return ::fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type == F_UNLCK;
}

}  // namespace

void RemoveAbandonedTemporaryFiles(int dirFd)
{
    const int listFd = ::openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listFd < 0)
        return;
    DIR* dir = ::fdopendir(listFd);
    if (dir == nullptr) {
        ::close(listFd);
        return;
    }
    const uid_t self = ::geteuid();
    while (const dirent* entry = ::readdir(dir)) {
        if (!IsTemporaryName(entry->d_name))
            continue;
        constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
        FileDescriptor file(::openat(dirFd, entry->d_name, O_RDONLY | kFlags));
        // An unmarked file of a killed writer may be read by no one.
        if (!file.valid() && errno == EACCES)
            file = FileDescriptor(::openat(dirFd, entry->d_name, O_WRONLY | kFlags));
        struct stat held {}, named {};
        if (!file.valid() || ::fstat(file.get(), &held) != 0 || !S_ISREG(held.st_mode) || held.st_uid != self
            || held.st_nlink != 1)
            continue;
        const bool unmarkedLeftover = held.st_size == 0 && (held.st_mode & 07777) == kUnmarkedTemporaryMode;
        if ((!unmarkedLeftover && !IsMarked(file.get())) || !TakeUnlocked(file.get()))
            continue;
        // The name may have been renamed over its target meanwhile, its
        // writer done: only the same file under the same name goes.
        if (::fstatat(dirFd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(named, held))
            ::unlinkat(dirFd, entry->d_name, 0);
    }
    ::closedir(dir);
}

}  // namespace core
