#include "core/header/source_tree.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <memory>
#include <sys/stat.h>

namespace core {

namespace {

struct DirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};

std::optional<FileError> Walk(const std::string& folder, const std::string& relative, SourceTree& tree)
{
    // Named without the trailing '/', as the user would name it.
    const std::string dirName = (folder + relative).substr(0, std::max<std::size_t>(1, folder.size() + relative.size() - 1));
    const std::unique_ptr<DIR, DirCloser> dir(::opendir(dirName.c_str()));
    if (!dir)
        return FileErrorFromErrno(errno, dirName);
    tree.folders.push_back(dirName);
    std::vector<std::string> subfolders;
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(dir.get());
        if (entry == nullptr) {
            if (errno != 0)
                return FileErrorFromErrno(errno, dirName);
            break;
        }
        if (entry->d_name[0] == '.')
            continue;
        const std::string path = relative + entry->d_name;
        struct stat st {};
        if (::lstat((folder + path).c_str(), &st) != 0)
            return FileErrorFromErrno(errno, folder + path);
        if (S_ISDIR(st.st_mode)) {
            subfolders.push_back(path + '/');
        } else if (S_ISREG(st.st_mode)) {
            tree.files.push_back(path);
        } else if (S_ISLNK(st.st_mode) && ::stat((folder + path).c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
            tree.files.push_back(path);
        }
    }
    for (const std::string& sub : subfolders) {
        if (auto err = Walk(folder, sub, tree))
            return err;
    }
    return std::nullopt;
}

}  // namespace

std::optional<FileError> ListSourceTree(const std::string& folder, SourceTree& tree)
{
    tree = {};
    std::string root = folder.empty() ? "./" : folder;
    if (root.back() != '/')
        root += '/';
    if (auto err = Walk(root, {}, tree))
        return err;
    // std::string compares its bytes as unsigned char.
    std::sort(tree.files.begin(), tree.files.end());
    std::sort(tree.folders.begin(), tree.folders.end());
    return std::nullopt;
}

}  // namespace core
