#pragma once
// The folders on the way to a file that is about to be written: build tools
// expect a generator to make its output's folder.

#include "core/files/file_error.h"

#include <optional>
#include <string>

namespace core {

// What keeps the folders of `fileName` from being made: the first leading
// part of it that exists and is no folder (badPath naming that part). Nothing
// when they exist or can be made as far as names go; permissions show only
// when they are made.
std::optional<FileError> ParentFoldersBlocked(const std::string& fileName);

// Makes every missing folder of `fileName` (mode 0777 less the umask), from
// the top down. Gives the error of the folder that could not be made.
std::optional<FileError> MakeParentFolders(const std::string& fileName);

}  // namespace core
