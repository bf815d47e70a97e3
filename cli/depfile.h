#pragma once
// Make-style dependency files, so that a build system rebuilds a header when
// its project or one of its sources changes.

#include "core/files/file_error.h"

#include <optional>
#include <string>
#include <vector>

namespace cli {

// Writes "TARGET: PREREQUISITE ..." and a line feed to `fileName`, each name
// escaped for Make (a space or '#' behind a backslash, '$' doubled), as the
// header is written: through a temporary file, a file with the same content
// left untouched (its time too), in place where the folder takes no new file.
// Fails with the file error naming `fileName`; an existing file is then left
// as it was, unless it was being written in place.
std::optional<core::FileError> WriteDepFile(const std::string& fileName, const std::string& target,
                                            const std::vector<std::string>& prerequisites);

}  // namespace cli
