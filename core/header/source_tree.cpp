#include "core/header/source_tree.h"

#include "core/header/path_glob.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <memory>
#include <string_view>
#include <sys/stat.h>

namespace core {

namespace {

struct DirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};

bool Hidden(const std::string& relative, const char* name, const TreeFilter& filter)
{
    return name[0] == '.' && !filter.includeHidden && !(relative.empty() && std::string_view(name) == ".well-known");
}

bool LetIn(const std::string& path, const TreeFilter& filter)
{
    const auto matches = [&](const std::string& pattern) { return PathGlobMatch(pattern, path); };
    return (filter.include.empty() || std::any_of(filter.include.begin(), filter.include.end(), matches))
        && std::none_of(filter.exclude.begin(), filter.exclude.end(), matches);
}

std::optional<FileError> Walk(const std::string& folder, const std::string& relative, SourceTree& tree,
                              const TreeFilter& filter)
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
        // "." and ".." are hidden names too, and never let in.
        const std::string_view name = entry->d_name;
        if (name == "." || name == ".." || Hidden(relative, entry->d_name, filter))
            continue;
        const std::string path = relative + entry->d_name;
        struct stat st {};
        if (::lstat((folder + path).c_str(), &st) != 0)
            return FileErrorFromErrno(errno, folder + path);
        if (S_ISDIR(st.st_mode)) {
            subfolders.push_back(path + '/');
        } else if (S_ISREG(st.st_mode)
                   || (S_ISLNK(st.st_mode) && ::stat((folder + path).c_str(), &st) == 0 && S_ISREG(st.st_mode))) {
            if (LetIn(path, filter))
                tree.files.push_back(path);
        }
    }
    for (const std::string& sub : subfolders) {
        if (auto err = Walk(folder, sub, tree, filter))
            return err;
    }
    return std::nullopt;
}

}  // namespace

std::optional<FileError> ListSourceTree(const std::string& folder, SourceTree& tree, const TreeFilter& filter)
{
    tree = {};
    std::string root = folder.empty() ? "./" : folder;
    if (root.back() != '/')
        root += '/';
    if (auto err = Walk(root, {}, tree, filter))
        return err;
    // std::string compares its bytes as unsigned char.
    std::sort(tree.files.begin(), tree.files.end());
    std::sort(tree.folders.begin(), tree.folders.end());
    return std::nullopt;
}

}  // namespace core
