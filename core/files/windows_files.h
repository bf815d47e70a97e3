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

// The attributes a temporary file is created with, and so carries from its
// first instant: a pair no one gives a file by hand, kept by every file
// system the program writes to (wine keeps them too, where it drops
// FILE_ATTRIBUTE_TEMPORARY). Taken off before the file takes its final name.
inline constexpr unsigned long kTemporaryFileAttributes = 0x2 | 0x4;  // FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM

// Removes, in the folder `folder` (a wide path ending with '\\'), every file
// that is provably a killed writer's: a file with a temporary name
// (IsTemporaryName), carrying kTemporaryFileAttributes, with no other link,
// and open nowhere (a writer at work holds its file open until the mark is
// off). Anything else stays: a user's file of that name, a second link to one,
// a file some program has open. Errors are ignored: the worst outcome is a
// leftover that a later sweep removes. Owners are not compared: the folder's
// access list decides who may delete there, as it does for the writer.
void RemoveAbandonedTemporaryFiles(const std::wstring& folder);

}  // namespace core
