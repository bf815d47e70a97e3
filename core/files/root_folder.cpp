/*
 * Resolves a name through links and dots and tests whether only a root remains.
 */
#include "core/files/file_system.h"

namespace core {

bool IsRootFolder(const std::string& name)
{
    std::error_code ec;
    const std::filesystem::path real = std::filesystem::canonical(ToFsPath(name), ec);
    return !ec && real.has_root_path() && !real.has_relative_path();
}

}  // namespace core
