/*
 * Collects the files and folders below a root by a depth-first walk, then sorts both lists.
 * ListSourceTree brings the root into the form Walk builds on, and Walk calls itself for each
 * subfolder, adding to one shared tree. Hidden names are dropped before their status is read; the
 * patterns are applied to files only.
 */
#include "core/header/source_tree.h"

#include "core/files/file_system.h"
#include "core/header/path_glob.h"

#include <algorithm>
#include <string_view>

namespace core {

namespace {

bool Hidden(const std::string& relative, std::string_view name, const TreeFilter& filter)
{
    // An empty `relative` means the root, so ".well-known" is let in there but "docs/.well-known"
    // is not.
    return name.starts_with('.') && !filter.includeHidden && !(relative.empty() && name == ".well-known");
}

bool LetIn(const std::string& path, const TreeFilter& filter)
{
    const auto matches = [&](const std::string& pattern) { return PathGlobMatch(pattern, path); };
    // An exclude wins over an include: "js/a.js" stays out if both name it.
    return (filter.include.empty() || std::any_of(filter.include.begin(), filter.include.end(), matches))
        && std::none_of(filter.exclude.begin(), filter.exclude.end(), matches);
}

// `folder` ends in '/', and `relative` is empty or ends in '/', so joining needs no separator:
// "web/" and "js/" name "web/js". The minimum of one character keeps the root "/" from becoming
// empty.
std::optional<FileError> Walk(const std::string& folder, const std::string& relative, SourceTree& tree,
                              const TreeFilter& filter)
{
    // Named without the trailing '/', as the user would name it.
    const std::string dirName
        = (folder + relative).substr(0, std::max<std::size_t>(1, folder.size() + relative.size() - 1));
    std::vector<std::string> names;
    if (const int err = ListFolder(dirName, names))
        return FileErrorFromErrno(err, dirName);
    tree.folders.push_back(dirName);
    std::vector<std::string> subfolders;
    // ListFolder leaves out "." and "..".
    for (const std::string& name : names) {
        if (Hidden(relative, name, filter))
            continue;
        const std::string path = relative + name;
        FileStatus st;
        // Looks at the link itself, so a link to a folder isn't taken for a folder. Only links are
        // then looked up again through their target, and a dangling one is skipped without an
        // error.
        if (const int err = GetLinkStatus(folder + path, st))
            return FileErrorFromErrno(err, folder + path);
        if (st.type == FileStatus::Type::folder) {
            subfolders.push_back(path + '/');
        } else if (st.type == FileStatus::Type::regular
                   || (st.type == FileStatus::Type::link && GetFileStatus(folder + path, st) == 0
                       && st.type == FileStatus::Type::regular)) {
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
    // Drops any earlier content; after an error the tree holds what was read until then, unsorted.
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
