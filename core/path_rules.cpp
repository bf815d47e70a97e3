#include "core/path_rules.h"

#include <algorithm>
#include <vector>

namespace core {

namespace {

// The names between the slashes of `path`, empty ones left out.
std::vector<std::string_view> FolderNames(std::string_view path)
{
    std::vector<std::string_view> names;
    std::size_t begin = 0;
    while (begin <= path.size()) {
        std::size_t end = path.find('/', begin);
        if (end == std::string_view::npos)
            end = path.size();
        if (end > begin)
            names.push_back(path.substr(begin, end - begin));
        begin = end + 1;
    }
    return names;
}

}  // namespace

std::string GetDirPart(std::string_view path, std::string_view separators)
{
    return std::string(path.substr(0, path.size() - GetFilePart(path, separators).size()));
}

std::string_view GetFilePart(std::string_view path, std::string_view separators)
{
    const std::size_t last = path.find_last_of(separators);
    return last == std::string_view::npos ? path : path.substr(last + 1);
}

std::string_view GetStem(std::string_view name)
{
    const std::size_t dot = name.rfind('.');
    return dot == std::string_view::npos || dot == 0 ? name : name.substr(0, dot);
}

// "hj" and "html" stand in for a missing name or extension in the exact
// form's array names, as they always have: a path with no dot still names
// its array (and a file without an extension is taken for a page), and
// headers written before keep the names that code built against them uses.
// Changing either would rename those arrays.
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
    if (baseDir.empty())
        return path.empty() ? std::nullopt : std::optional<std::string>(path);
    if (path.size() > baseDir.size() && path.starts_with(baseDir))
        return std::string(path.substr(baseDir.size()));
    if (!path.starts_with('/') || !baseDir.starts_with('/'))
        return std::nullopt;

    const std::vector<std::string_view> base = FolderNames(baseDir);
    const std::vector<std::string_view> names = FolderNames(path);
    std::size_t shared = 0;
    while (shared < base.size() && shared < names.size() && base[shared] == names[shared])
        ++shared;
    if (shared == names.size())
        return std::nullopt;
    std::string rel;
    for (std::size_t i = shared; i < base.size(); ++i)
        rel += "../";
    for (std::size_t i = shared; i < names.size(); ++i) {
        rel += names[i];
        if (i + 1 < names.size())
            rel += '/';
    }
    return rel;
}

bool IsStorable(std::string_view relative)
{
    return relative.find('\\') == std::string_view::npos;
}

StoredPath ToStoredPath(std::string_view baseDir, std::string_view chosen)
{
    auto rel = GetRelativePath(baseDir, chosen);
    if (!rel)
        return {.refusal = StoredPath::Refusal::namesNoFile};
    if (!IsStorable(*rel))
        return {.refusal = StoredPath::Refusal::backslash};
    std::replace(rel->begin(), rel->end(), '/', '\\');
    return {.path = std::move(*rel)};
}

std::string ToFileName(std::string_view baseDir, std::string_view stored)
{
    std::string name(baseDir);
    name.append(stored);
    std::replace(name.begin() + static_cast<std::ptrdiff_t>(baseDir.size()), name.end(), '\\', '/');
    return name;
}

}  // namespace core
