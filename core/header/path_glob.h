#pragma once
// Shell patterns on relative paths, as --exclude, --include and
// --cache-control take them.

#include <string_view>

namespace core {

// Whether `path` ('/' separators, no leading '/') matches `pattern` by
// fnmatch's rules with FNM_PATHNAME: '*', '?' and brackets match within one
// folder level, never a '/'. Each level is matched byte for byte as glibc's
// fnmatch does in the C locale, on every system. A whole level "**" matches any number of levels,
// none included: "**/*.map" matches "a.map" and "js/lib/a.map", "img/**"
// every file below img. Any other "**" is two '*'. A leading '.' is matched
// like any other byte.
bool PathGlobMatch(std::string_view pattern, std::string_view path);

}  // namespace core
