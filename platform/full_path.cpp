/*
 * Builds a full path in one pass: the name is made absolute, its separators become '/', and the
 * parts after the root go on a stack that ".." pops before they are joined again.
 */
#include "platform/full_path.h"

#include "core/files/file_system.h"
#include "core/path_rules.h"

#include <vector>

namespace platform {

std::optional<std::string> FullPath(std::string_view path)
{
    if (path.empty())
        return std::nullopt;
    std::string joined;
    if (!core::IsAbsoluteFileName(path)) {
        const auto cwd = core::CurrentFolder();
        if (!cwd)
            return std::nullopt;
        joined = *cwd + "/";
    }
    joined.append(path);
    for (char& c : joined) {
        if (core::kFileNameSeparators.find(c) != std::string_view::npos)
            c = '/';
    }

    const std::size_t rootLength = core::FileNameRootLength(joined);
    // These views point into `joined`, which must stay unchanged until the parts are copied out
    // below.
    std::vector<std::string_view> parts;
    std::string_view rest = std::string_view(joined).substr(rootLength);
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        if (part.empty() || part == ".")
            continue;
        if (part == "..") {
            // At the root ".." has nothing to pop and is dropped: "/../a" gives "/a".
            if (!parts.empty())
                parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    std::string full = joined.substr(0, rootLength);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            full += '/';
        full.append(parts[i]);
    }
    // A trailing '/' survives: "/a/b/../" gives "/a/", while a bare root already ends in one.
    if (full.empty() || (joined.back() == '/' && full.back() != '/'))
        full += '/';
    return full;
}

std::string DisplayTitle(std::string_view path)
{
    return std::string(core::GetFilePart(path, "/"));
}

}  // namespace platform
