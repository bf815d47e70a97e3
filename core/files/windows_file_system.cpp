// The file layer's system calls on Windows: wide paths at the boundary,
// Windows errors as errno values, and the readers' file operations.

#include "core/ascii.h"
#include "core/files/file_system.h"
#include "core/files/windows_files.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace core {

// False means malformed UTF-8. The output is emptied first, so text left over from an earlier use
// never survives a failure.
bool WideFromUtf8(std::string_view text, std::wstring& wide)
{
    wide.clear();
    // MultiByteToWideChar treats a length of zero as an error, so empty text has to succeed here.
    if (text.empty())
        return true;
    const int size = static_cast<int>(text.size());
    // The first call only measures. MB_ERR_INVALID_CHARS makes bad bytes fail; without it they
    // would turn into replacement characters and the name could mean another file.
    const int n = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
    if (n <= 0)
        return false;
    wide.resize(static_cast<std::size_t>(n));
    return ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, wide.data(), n) == n;
}

// Unlike WideFromUtf8 this reports no error: an unpaired surrogate comes out as U+FFFD, and a
// failed conversion gives an empty string.
std::string Utf8FromWide(std::wstring_view wide)
{
    if (wide.empty())
        return {};
    const int size = static_cast<int>(wide.size());
    const int n = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
    if (n > 0)
        ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, text.data(), n, nullptr, nullptr);
    return text;
}

namespace {

// Whether the last name of `wide` is one that Windows takes for a device
// in every folder: its part before the first dot, trailing spaces left out,
// is CON, PRN, AUX, NUL, COM1-9, LPT1-9, CONIN$ or CONOUT$ in any case.
bool IsDeviceName(std::wstring_view wide)
{
    const std::size_t slash = wide.find_last_of(L"\\/");
    std::wstring_view name = wide.substr(slash == std::wstring_view::npos ? 0 : slash + 1);
    // For "dir\nul.txt" the last part is "nul.txt", cut here to "nul" and found as NUL below.
    // Without a dot, find gives npos and the whole part stays.
    name = name.substr(0, name.find(L'.'));
    while (!name.empty() && name.back() == L' ')
        name.remove_suffix(1);
    std::wstring upper(name);
    for (wchar_t& c : upper) {
        if (c >= L'a' && c <= L'z')
            c = static_cast<wchar_t>(c - L'a' + L'A');
    }
    if (upper == L"CON" || upper == L"PRN" || upper == L"AUX" || upper == L"NUL" || upper == L"CONIN$"
        || upper == L"CONOUT$")
        return true;
    // The length test keeps longer names ordinary: "COM1" is a device, "COM10" and "COM0" are not.
    return upper.size() == 4 && (upper.starts_with(L"COM") || upper.starts_with(L"LPT")) && upper[3] >= L'1'
        && upper[3] <= L'9';
}

}  // namespace

// Gives 0 or an errno value, and sets `path` only on success. The functions here that take a file
// name for a system call pass it through this one first, so they share its rules for empty,
// malformed and device names.
int WidePath(const std::string& name, std::wstring& path)
{
    if (name.empty())
        return ENOENT;
    // The system calls take NUL-terminated strings, so a name with a NUL inside would be cut there
    // and reach a different file.
    if (name.find('\0') != std::string::npos)
        return EINVAL;
    std::wstring wide;
    if (!WideFromUtf8(name, wide))
        return EINVAL;
    for (wchar_t& c : wide) {
        if (c == L'/')
            c = L'\\';
    }
    // A name that already carries a prefix is taken literally: neither the device test nor the
    // resolving of "." and ".." applies to it.
    if (wide.starts_with(L"\\\\?\\") || wide.starts_with(L"\\\\.\\")) {
        path = std::move(wide);
        return 0;
    }
    // A name that reaches a device would read or write it, and report success.
    if (IsDeviceName(wide))
        return ENODEV;
    // With no buffer the call returns the room needed, counting the NUL; the second call returns
    // the length without it, which is what `full` is cut to.
    const DWORD needed = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (needed == 0)
        return LastErrno();
    std::wstring full(needed, L'\0');
    const DWORD got = ::GetFullPathNameW(wide.c_str(), needed, full.data(), nullptr);
    if (got == 0 || got >= needed)
        return LastErrno();
    full.resize(got);
    if (full.starts_with(L"\\\\.\\"))
        path = std::move(full);  // a device: NUL, CON
    else if (full.starts_with(L"\\\\"))
        path = L"\\\\?\\UNC\\" + full.substr(2);
    else
        path = L"\\\\?\\" + full;
    return 0;
}

int ErrnoFromWindowsError(unsigned long error)
{
    switch (error) {
    case ERROR_SUCCESS: return 0;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME: return ENOENT;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_DIRECTORY:
    case ERROR_INVALID_PARAMETER: return EINVAL;
    case ERROR_FILENAME_EXCED_RANGE: return ENAMETOOLONG;
    case ERROR_TOO_MANY_OPEN_FILES: return EMFILE;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_CANNOT_MAKE: return EACCES;
    case ERROR_INVALID_HANDLE: return EBADF;
    // Kept apart from EACCES: the file is in use by someone, which may pass, rather than forbidden
    // to the caller.
    case ERROR_SHARING_VIOLATION:
    case ERROR_USER_MAPPED_FILE: return EBUSY;
    case ERROR_LOCK_VIOLATION: return ENOLCK;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case ERROR_NEGATIVE_SEEK:
    case ERROR_SEEK: return ESPIPE;
    case ERROR_CRC:
    case ERROR_IO_DEVICE:
    case ERROR_SECTOR_NOT_FOUND: return EIO;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return EEXIST;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: return ENOMEM;
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA: return EPIPE;
    default: return EFAULT;  // nothing that the causes name: `generic`
    }
}

// Call it directly after the failed call, since any later system call may overwrite the thread's
// last error.
int LastErrno()
{
    return ErrnoFromWindowsError(::GetLastError());
}

namespace {

// Owns one handle and closes it once, hence no copies. Its invalid value is the one CreateFileW
// returns, not null.
class Handle {
public:
    explicit Handle(HANDLE h) : h_(h) {}
    ~Handle()
    {
        if (valid())
            ::CloseHandle(h_);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    bool valid() const { return h_ != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return h_; }

private:
    HANDLE h_;
};

int StatusOfHandle(HANDLE h, FileStatus& status)
{
    // FILE_TYPE_UNKNOWN can be an answer or a failure; only the last error tells them apart.
    const DWORD type = ::GetFileType(h);
    if (type != FILE_TYPE_DISK) {
        // A console, NUL or a pipe: no size to take, and no file of a folder.
        if (type == FILE_TYPE_UNKNOWN && ::GetLastError() != NO_ERROR)
            return LastErrno();
        // Each look is a file of its own: two devices are never one file.
        static std::atomic<std::uint64_t> looks{0};
        status = FileStatus{};
        status.type = FileStatus::Type::other;
        // A disk's serial number has 32 bits, so this all-ones value can never equal one. The
        // atomic counter keeps looks from several threads distinct.
        status.device = ~std::uint64_t{0};
        status.index = ++looks;
        return 0;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(h, &info))
        return LastErrno();
    status.type = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? FileStatus::Type::folder
                                                                          : FileStatus::Type::regular;
    // Widened before the shift, as shifting a 32-bit value by 32 is undefined. High 1 and low 5
    // give 4294967301. For a folder the size means nothing.
    status.size = (std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
    status.device = info.dwVolumeSerialNumber;
    status.index = (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow;
    return 0;
}

// FILE_FLAG_BACKUP_SEMANTICS is what lets CreateFileW open a folder. `flags` decides whether a
// link is followed or opened itself.
int StatusOfName(const std::string& name, FileStatus& status, DWORD flags)
{
    std::wstring path;
    if (const int err = WidePath(name, path))
        return err;
    // No access asked for: the file's attributes only, whoever holds it open.
    const Handle h(::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | flags, nullptr));
    if (!h.valid())
        return LastErrno();
    if (const int err = StatusOfHandle(h.get(), status))
        return err;
    // Only a symbolic link is reported as a link. Other reparse points, such as junctions, keep
    // the folder or regular type found above, as does a file whose tag cannot be read.
    if ((flags & FILE_FLAG_OPEN_REPARSE_POINT) != 0) {
        FILE_ATTRIBUTE_TAG_INFO tag{};
        if (::GetFileInformationByHandleEx(h.get(), FileAttributeTagInfo, &tag, sizeof tag)
            && (tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 && tag.ReparseTag == IO_REPARSE_TAG_SYMLINK)
            status.type = FileStatus::Type::link;
    }
    return 0;
}

}  // namespace

// Follows links, so a link whose target is gone fails.
int GetFileStatus(const std::string& name, FileStatus& status)
{
    return StatusOfName(name, status, 0);
}

int GetLinkStatus(const std::string& name, FileStatus& status)
{
    return StatusOfName(name, status, FILE_FLAG_OPEN_REPARSE_POINT);
}

int GetOpenFileStatus(int fd, FileStatus& status)
{
    // The descriptor still owns this handle, so it is not wrapped in Handle, which would close it.
    const HANDLE h = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
    if (h == INVALID_HANDLE_VALUE)
        return EBADF;
    return StatusOfHandle(h, status);
}

// Gives a descriptor, or -1 with the cause in errno, unlike the neighbours that return the error
// itself; ReadWholeFile relies on this.
int OpenForReading(const std::string& name)
{
    std::wstring path;
    if (const int err = WidePath(name, path)) {
        errno = err;
        return -1;
    }
    // Others may read and write the file meanwhile, as on Linux; a folder
    // fails here with access denied, as reading one does there.
    const HANDLE h = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                   nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        errno = LastErrno();
        return -1;
    }
    // On success the descriptor owns the handle, and closing it closes both. _O_BINARY stops the
    // runtime from translating line ends, which would make the bytes read fewer than the file size
    // ReadWholeFile expects.
    const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(h), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    if (fd < 0) {
        ::CloseHandle(h);
        // Set after the handle is closed, so that nothing in between can change it.
        errno = EMFILE;
    }
    return fd;
}

// Appends to `names` without clearing it; when the listing fails midway, the names found so far
// stay there.
int ListFolder(const std::string& name, std::vector<std::string>& names)
{
    std::wstring path;
    if (const int err = WidePath(name, path))
        return err;
    // A drive's root already ends in a backslash; "\\?\C:\dir" does not, and becomes
    // "\\?\C:\dir\*".
    if (!path.ends_with(L'\\'))
        path += L'\\';
    path += L'*';
    WIN32_FIND_DATAW entry{};
    const HANDLE find = ::FindFirstFileExW(path.c_str(), FindExInfoBasic, &entry, FindExSearchNameMatch, nullptr, 0);
    if (find == INVALID_HANDLE_VALUE)
        return LastErrno();
    int err = 0;
    // FindFirstFileExW has already filled the first entry, so it is handled before the next is
    // asked for.
    do {
        const std::wstring_view entryName = entry.cFileName;
        if (entryName != L"." && entryName != L"..")
            names.push_back(Utf8FromWide(entryName));
    } while (::FindNextFileW(find, &entry));
    // The loop ends both at the last entry and on a failure. The error has to be read before
    // FindClose can replace it.
    if (::GetLastError() != ERROR_NO_MORE_FILES)
        err = LastErrno();
    ::FindClose(find);
    return err;
}

// Makes one level only: a missing parent gives ENOENT, an existing name EEXIST.
int MakeFolder(const std::string& name)
{
    std::wstring path;
    if (const int err = WidePath(name, path))
        return err;
    return ::CreateDirectoryW(path.c_str(), nullptr) ? 0 : LastErrno();
}

namespace {

bool IsSeparator(char c)
{
    return c == '/' || c == '\\';
}

bool IsDrive(std::string_view name)
{
    return name.size() >= 2 && name[1] == ':' && IsAsciiAlpha(name[0]);
}

}  // namespace

// Counts the leading bytes that form the root, 0 for a plain relative name: 3 for "C:\x", 2 for
// "C:x", 1 for "\x", and 4 + 3 = 7 for "\\?\C:\x".
std::size_t FileNameRootLength(std::string_view name)
{
    if (IsDrive(name))
        return name.size() > 2 && IsSeparator(name[2]) ? 3 : 2;
    if (name.empty() || !IsSeparator(name[0]))
        return 0;
    if (name.size() < 2 || !IsSeparator(name[1]))
        return 1;  // the current drive's root
    // \\?\C:\ and \\.\device\ name a drive or a device after the prefix.
    if (name.size() >= 4 && (name[2] == '?' || name[2] == '.') && IsSeparator(name[3]))
        return 4 + FileNameRootLength(name.substr(4));
    // \\server\share\: the share is the root.
    std::size_t end = 2;
    // Each pass takes one part and the separator after it. In "\\server\share\dir" the first ends
    // at 9 and the second at 15; a shorter name stops at its end.
    for (int part = 0; part < 2 && end < name.size(); ++part) {
        while (end < name.size() && !IsSeparator(name[end]))
            ++end;
        if (end < name.size())
            ++end;
    }
    return end;
}

bool IsAbsoluteFileName(std::string_view name)
{
    // Only a drive without a separator after it ("C:x") is relative.
    const std::size_t root = FileNameRootLength(name);
    // The root test comes first because an empty name has no name[0]. "C:x" fails as its root ends
    // in a colon, while "\x" passes by its first character.
    return root > 0 && (IsSeparator(name[0]) || IsSeparator(name[root - 1]));
}

std::optional<std::string> CurrentFolder()
{
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::current_path(ec);
    if (ec)
        return std::nullopt;
    return FromFsPath(folder);
}

// Malformed UTF-8 gives an empty path, which has no root, so IsRootFolder answers false for it.
std::filesystem::path ToFsPath(const std::string& name)
{
    std::wstring wide;
    if (!WideFromUtf8(name, wide))
        return {};
    return wide;
}

// The generic form uses forward slashes, so "C:\a" comes back as "C:/a"; WidePath turns them round
// again.
std::string FromFsPath(const std::filesystem::path& path)
{
    return Utf8FromWide(path.generic_wstring());
}

}  // namespace core
