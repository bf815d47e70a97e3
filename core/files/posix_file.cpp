/*
 * Closes descriptors along with their owner and joins short or interrupted reads into one full
 * read.
 */
#include "core/files/posix_file.h"

#include <cerrno>
#include <unistd.h>

namespace core {

FileDescriptor::~FileDescriptor()
{
    if (fd_ >= 0)
        ::close(fd_);
}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept
{
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        // release() leaves `other` at -1, so its destructor cannot close what is now held here.
        fd_ = other.release();
    }
    return *this;
}

ssize_t ReadUpTo(int fd, void* buffer, std::size_t size)
{
    char* p = static_cast<char*>(buffer);
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, p + got, size - got);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        // End of file: asked for 10 bytes, a 4-byte file gives 4.
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    return static_cast<ssize_t>(got);
}

}  // namespace core
