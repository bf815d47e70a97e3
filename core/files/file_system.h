#pragma once
// What the readers need of the system's files, alike on POSIX and Windows:
// a file's kind, size and identity, opening a file to read, a folder's names.
// Names are in the program's encoding (on Windows UTF-8, turned into wide
// characters only inside these functions). Failures give an errno value,
// which FileErrorFromErrno turns into the cause the user is shown.

#include <cstdint>
#include <string>
#include <vector>

namespace core {

struct FileStatus {
    enum class Type { regular, folder, link, other };
    Type type = Type::other;
    std::uint64_t size = 0;  // as the system states it: 0 for pipes and devices
    // One file has one pair, whatever names or links lead to it.
    std::uint64_t device = 0;
    std::uint64_t index = 0;
};

inline bool SameFile(const FileStatus& a, const FileStatus& b)
{
    return a.device == b.device && a.index == b.index;
}

// The file that `name` names, links followed (never Type::link). 0 or errno.
int GetFileStatus(const std::string& name, FileStatus& status);

// `name` itself: a symbolic link is Type::link. 0 or errno.
int GetLinkStatus(const std::string& name, FileStatus& status);

// The file open as `fd`. 0 or errno.
int GetOpenFileStatus(int fd, FileStatus& status);

// Opens `name` to read, as a descriptor that ReadUpTo reads and
// FileDescriptor closes, not inherited by child processes. A named pipe
// without a writer opens at once and reads as empty. -1 with errno set on
// failure.
int OpenForReading(const std::string& name);

// The names in the folder `name`, "." and ".." left out, in the system's
// order. 0 or errno.
int ListFolder(const std::string& name, std::vector<std::string>& names);

}  // namespace core
