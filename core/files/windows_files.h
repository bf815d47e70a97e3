#pragma once
// Windows only: the boundary between the program's UTF-8 names and the
// system's wide-character paths, and the system's errors as errno values, so
// that FileErrorFromErrno gives the causes the user knows from Linux.

#ifndef _WIN32
#error "windows_files.h is for the Windows build"
#endif

#include <string>
#include <string_view>

namespace core {

// UTF-8 `text` as UTF-16; false when it is not valid UTF-8.
bool WideFromUtf8(std::string_view text, std::wstring& wide);

// UTF-16 `wide` as UTF-8; an unpaired surrogate becomes U+FFFD.
std::string Utf8FromWide(std::wstring_view wide);

// The wide path the system is given for the file name `name` (UTF-8, with '/'
// or '\\' between folders, absolute or relative to the current folder): made
// absolute and prefixed with \\?\ so that paths beyond 260 characters work.
// Device names (NUL, CON, \\.\...) stay as the system names them. Gives an
// errno value on failure (an empty name, a name that is not UTF-8), else 0.
int WidePath(const std::string& name, std::wstring& path);

// The errno value that stands for the Windows error `error` (GetLastError);
// one without a counterpart gives a value that means `generic`.
int ErrnoFromWindowsError(unsigned long error);

// The last Windows error as an errno value.
int LastErrno();

// A temporary file of a write in progress, removed by
// RemovePendingTemporaryFiles (Ctrl+C) until withdrawn. It must be open
// with FILE_SHARE_DELETE, so that it can be removed while it is being written.
void AnnounceTemporaryPath(const std::wstring& path);
void WithdrawTemporaryPath(const std::wstring& path);

}  // namespace core
