#pragma once
// Full paths of files the user names: on the command line, in a dialog, in
// the recent-file list.

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// `path` as a full path: a relative path is taken from the current folder,
// then "." and ".." and repeated '/' are resolved by the bytes alone (links
// are not followed, so the path stays the one the user named). On Windows
// '\' separates folders too and becomes '/', and the root keeps its drive
// ("C:/"). No result for an empty path or when the current folder cannot be
// read.
std::optional<std::string> FullPath(std::string_view path);

// The name the user sees for a file: the bytes after the last '/', with the
// extension, as Linux file managers show it.
std::string DisplayTitle(std::string_view path);

// A path as the system's users read it: as it is on Linux; with '\'
// between folders on Windows.
std::string DisplayPath(std::string_view path);

// Whether `path` names an existing file that this user may write.
bool CanWriteFile(const std::string& path);

}  // namespace platform
