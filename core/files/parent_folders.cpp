#include "core/files/parent_folders.h"

#include <cerrno>
#include <sys/stat.h>

namespace core {

namespace {

// Calls `visit(prefix)` for each leading part of `fileName` that ends before a
// '/', from the top down, until it gives an error.
template <class Visit> std::optional<FileError> ForEachParent(const std::string& fileName, Visit visit)
{
    for (std::size_t slash = fileName.find('/', 1); slash != std::string::npos; slash = fileName.find('/', slash + 1)) {
        if (fileName[slash - 1] == '/')
            continue;
        if (auto err = visit(fileName.substr(0, slash)))
            return err;
    }
    return std::nullopt;
}

}  // namespace

std::optional<FileError> ParentFoldersBlocked(const std::string& fileName)
{
    return ForEachParent(fileName, [](const std::string& folder) -> std::optional<FileError> {
        struct stat st {};
        if (::stat(folder.c_str(), &st) == 0 && !S_ISDIR(st.st_mode))
            return FileErrorFromErrno(ENOTDIR, folder);
        return std::nullopt;
    });
}

std::optional<FileError> MakeParentFolders(const std::string& fileName)
{
    return ForEachParent(fileName, [](const std::string& folder) -> std::optional<FileError> {
        if (::mkdir(folder.c_str(), 0777) == 0 || errno == EEXIST)
            return std::nullopt;
        return FileErrorFromErrno(errno, folder);
    });
}

}  // namespace core
