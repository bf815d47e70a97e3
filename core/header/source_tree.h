#pragma once
// The files below a folder given as a source.

#include "core/files/file_error.h"

#include <optional>
#include <string>
#include <vector>

namespace core {

struct SourceTree {
    // Every regular file below the folder, as a path relative to it with '/'
    // separators, in byte order of that path: "a.txt" comes before "a/b".
    std::vector<std::string> files;
    // The folder and every folder below it that was read, as file names
    // (`folder` joined with the relative path), in byte order: a build that lists them as
    // prerequisites reruns when a file is added or removed.
    std::vector<std::string> folders;
};

// Which files of a folder go in, by their path relative to it.
struct TreeFilter {
    // Names starting with '.' (files and folders) are skipped unless this is
    // set, except the folder's own ".well-known" (RFC 8615), which a web root
    // serves; hidden names inside it are skipped too.
    bool includeHidden = false;
    // PathGlobMatch patterns: with any include, a file must match one; a file
    // that matches an exclude is left out. Folders are still walked.
    std::vector<std::string> include{};
    std::vector<std::string> exclude{};
};

// Walks `folder` (a file name, with or without a trailing '/') and keeps the
// files `filter` lets in. A link to a regular file counts as a file; a link
// to a folder is not followed, so no walk can loop. Gives the tree, or the
// error of the first folder that cannot be read (its cause and that
// folder's name).
std::optional<FileError> ListSourceTree(const std::string& folder, SourceTree& tree, const TreeFilter& filter = {});

}  // namespace core
