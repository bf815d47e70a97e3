#pragma once
// Small POSIX pieces that the core's readers and writers share.

#include <cstddef>
#include <sys/stat.h>
#include <sys/types.h>

namespace core {

// Owns a file descriptor and closes it; -1 holds nothing.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    ~FileDescriptor();
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.release()) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Gives the descriptor up to the caller, who closes it.
    int release()
    {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

// Reads until `size` bytes are in or the file ends, retrying interrupted
// reads. Gives the number of bytes read (fewer than `size` only at the end
// of the file), or -1 with errno set when a read fails.
ssize_t ReadUpTo(int fd, void* buffer, std::size_t size);

// Whether two stat results describe one file (the same device and inode),
// whatever names or links led to it.
inline bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace core
