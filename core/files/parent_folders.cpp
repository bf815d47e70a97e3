#include "core/files/parent_folders.h"

#include "core/files/file_system.h"

#include <algorithm>
#include <cerrno>

namespace core {

namespace {

// Calls `visit(prefix)` for each leading part of `fileName` that ends before a
// separator, from the top down past its root, until it gives an error.
template <class Visit> std::optional<FileError> ForEachParent(const std::string& fileName, Visit visit)
{
    // Standard output has no folders to make, whatever its name on the system.
    if (fileName == kStandardOutputName)
        return std::nullopt;
    const auto separator = [](char c) { return kFileNameSeparators.find(c) != std::string_view::npos; };
    for (std::size_t end = std::max<std::size_t>(1, FileNameRootLength(fileName)); end < fileName.size(); ++end) {
        if (!separator(fileName[end]) || separator(fileName[end - 1]))
            continue;
        if (auto err = visit(fileName.substr(0, end)))
            return err;
    }
    return std::nullopt;
}

}  // namespace

std::optional<FileError> ParentFoldersBlocked(const std::string& fileName)
{
    return ForEachParent(fileName, [](const std::string& folder) -> std::optional<FileError> {
        FileStatus status;
        if (GetFileStatus(folder, status) == 0 && status.type != FileStatus::Type::folder)
            return FileErrorFromErrno(ENOTDIR, folder);
        return std::nullopt;
    });
}

std::optional<FileError> MakeParentFolders(const std::string& fileName)
{
    return ForEachParent(fileName, [](const std::string& folder) -> std::optional<FileError> {
        const int err = MakeFolder(folder);
        if (err == 0 || err == EEXIST)
            return std::nullopt;
        return FileErrorFromErrno(err, folder);
    });
}

}  // namespace core
