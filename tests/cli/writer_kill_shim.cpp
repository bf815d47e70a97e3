// Preloaded into orvane-convert by tests: a file system without unnamed
// files (O_TMPFILE fails as on NFS or older tmpfs), and, with
// ORVANE_TEST_KILL_AT_MARK set, a writer killed outright at the moment it
// marks its new temporary file, the instant the system could end it anywhere.

#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/types.h>

namespace {

using OpenAt = int (*)(int, const char*, int, ...);

int Forward(const char* symbol, int dirFd, const char* name, int flags, mode_t mode)
{
    if ((flags & O_TMPFILE) == O_TMPFILE) {
        errno = EOPNOTSUPP;
        return -1;
    }
    const auto real = reinterpret_cast<OpenAt>(::dlsym(RTLD_NEXT, symbol));
    return real(dirFd, name, flags, mode);
}

mode_t ModeOf(int flags, va_list args)
{
    return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE ? static_cast<mode_t>(va_arg(args, int)) : 0;
}

}  // namespace

extern "C" {

int openat(int dirFd, const char* name, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = ModeOf(flags, args);
    va_end(args);
    return Forward("openat", dirFd, name, flags, mode);
}

int openat64(int dirFd, const char* name, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = ModeOf(flags, args);
    va_end(args);
    return Forward("openat64", dirFd, name, flags, mode);
}

int fsetxattr(int fd, const char* name, const void* value, size_t size, int flags)
{
    if (std::getenv("ORVANE_TEST_KILL_AT_MARK") != nullptr)
        std::raise(SIGKILL);
    using SetXattr = int (*)(int, const char*, const void*, size_t, int);
    const auto real = reinterpret_cast<SetXattr>(::dlsym(RTLD_NEXT, "fsetxattr"));
    return real(fd, name, value, size, flags);
}
}
