#include "core/path_rules.h"

#include <algorithm>

namespace core {

std::string GetDirPart(std::string_view path, char separator)
{
    const size_t e = path.rfind(separator);
    if (e == std::string_view::npos)
        return {};
    return std::string(path.substr(0, e + 1));
}

std::string GetNamePart(std::string_view path)
{
    const size_t e = path.find('.');
    if (e == std::string_view::npos || e == 0)
        return "hj";
    return std::string(path.substr(0, e));
}

std::string GetExtPart(std::string_view path)
{
    const size_t e = path.find('.');
    if (e == std::string_view::npos)
        return "html";
    return std::string(path.substr(e + 1));
}

std::optional<std::string> GetRelativePath(std::string_view baseDir, std::string_view path)
{
    if (path.size() <= baseDir.size())
        return std::nullopt;
    return std::string(path.substr(baseDir.size()));
}

std::optional<std::string> ToStoredPath(std::string_view baseDir, std::string_view chosen)
{
    auto rel = GetRelativePath(baseDir, chosen);
    if (rel)
        std::replace(rel->begin(), rel->end(), '/', '\\');
    return rel;
}

std::string ToFileName(std::string_view baseDir, std::string_view stored)
{
    std::string name(baseDir);
    name.append(stored);
    std::replace(name.begin() + static_cast<std::ptrdiff_t>(baseDir.size()), name.end(), '\\', '/');
    return name;
}

}  // namespace core
