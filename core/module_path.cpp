/*
 * Reads the executable's path from its proc link and cuts it after the last slash.
 */
#include "core/module_path.h"

#include "core/path_rules.h"

#include <climits>
#include <unistd.h>

namespace core {

std::string GetModulePath()
{
    char path[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path);
    // A full buffer may mean a silently shortened path.
    if (n <= 0 || static_cast<size_t>(n) >= sizeof path)
        return {};
    return std::string(path, static_cast<size_t>(n));
}

std::string GetBaseDirectory()
{
    return GetDirPart(GetModulePath(), "/");
}

}  // namespace core
