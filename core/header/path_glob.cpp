#include "core/header/path_glob.h"

#include <fnmatch.h>
#include <string>
#include <vector>

namespace core {

namespace {

std::vector<std::string> Levels(std::string_view path)
{
    std::vector<std::string> levels;
    for (;;) {
        const std::size_t slash = path.find('/');
        levels.emplace_back(path.substr(0, slash));
        if (slash == std::string_view::npos)
            return levels;
        path.remove_prefix(slash + 1);
    }
}

// Matches from level `p` of the pattern and `s` of the path. Each "**" tries
// every split, which stays cheap for the few levels a path has.
bool Match(const std::vector<std::string>& pattern, std::size_t p, const std::vector<std::string>& path, std::size_t s)
{
    for (; p < pattern.size(); ++p, ++s) {
        if (pattern[p] == "**") {
            for (std::size_t skip = s; skip <= path.size(); ++skip) {
                if (Match(pattern, p + 1, path, skip))
                    return true;
            }
            return false;
        }
        if (s == path.size() || ::fnmatch(pattern[p].c_str(), path[s].c_str(), 0) != 0)
            return false;
    }
    return s == path.size();
}

}  // namespace

bool PathGlobMatch(std::string_view pattern, std::string_view path)
{
    // A NUL would end the pattern early for fnmatch; no path holds one.
    if (pattern.find('\0') != std::string_view::npos)
        return false;
    return Match(Levels(pattern), 0, Levels(path), 0);
}

}  // namespace core
