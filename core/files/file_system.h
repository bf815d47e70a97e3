#pragma once
// What the readers need of the system's files, alike on POSIX and Windows:
// a file's kind, size and identity, opening a file to read, a folder's names.
// Names are in the program's encoding (on Windows UTF-8, turned into wide
// characters only inside these functions). Failures give an errno value,
// which FileErrorFromErrno turns into the cause the user is shown.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// The program's name for standard output (what "-o -" writes to): a file of
// the system here, and on Windows a name that the file layer takes as the
// process's standard output handle.
inline constexpr char kStandardOutputName[] = "/dev/stdout";

// A file that takes every write and keeps nothing: where a check runs a form
// to learn what it would store.
#ifdef _WIN32
inline constexpr char kDiscardName[] = "NUL";
#else
inline constexpr char kDiscardName[] = "/dev/null";
#endif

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

// The bytes of the regular file `name`, as many as it states it holds,
// into `bytes`, in the room it has: a caller that reads many files through
// one string touches its pages once. 0, errno, or EIO for a file that ends
// before that or is no regular file.
int ReadWholeFile(const std::string& name, std::string& bytes);

// The names in the folder `name`, "." and ".." left out, in the system's
// order. 0 or errno.
int ListFolder(const std::string& name, std::vector<std::string>& names);

// Makes the folder `name` (mode 0777 less the umask here). 0 or errno
// (EEXIST when something of that name exists).
int MakeFolder(const std::string& name);

// What separates the folders of a file name: '/' here; '/' or '\' on Windows.
#ifdef _WIN32
inline constexpr std::string_view kFileNameSeparators = "/\\";
#else
inline constexpr std::string_view kFileNameSeparators = "/";
#endif

// The length of the start of `name` that is no folder of its own: "/" here;
// on Windows also "C:\", "C:" (a drive's current folder), "\\server\share\"
// and "\\?\C:\". 0 for a name relative to the current folder.
std::size_t FileNameRootLength(std::string_view name);

// Whether `name` names the same file from any current folder: "/..." here;
// on Windows also "C:\...", "C:/..." and "\..." (not "C:x", which depends
// on the drive's current folder).
bool IsAbsoluteFileName(std::string_view name);

// The current folder, as the system names it ('/' separators on Windows
// too); no result when it cannot be read (removed, or no access).
std::optional<std::string> CurrentFolder();

// `name` as a name of the same file from any current folder, with '/'
// separators: the current folder before a relative name; on Windows also the
// current drive before a rooted one ("\x") and a drive's current folder
// ("C:x"). `name` itself when the current folder cannot be read.
std::string FullFileName(const std::string& name);

// Whether `name` is the root of a file system ("/"; on Windows also "C:\"
// and a share, "\\server\share"), after its links and ".." steps are resolved.
// False when it cannot be resolved.
bool IsRootFolder(const std::string& name);

// A file name as a std::filesystem path, and a path back as a file name with
// '/' separators, in the program's encoding both ways (the library reads a
// narrow string on Windows in the ANSI code page, not as the UTF-8 it is).
std::filesystem::path ToFsPath(const std::string& name);
std::string FromFsPath(const std::filesystem::path& path);

}  // namespace core
