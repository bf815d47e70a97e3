#include "core/files/file_system.h"

namespace core {

std::string FullFileName(const std::string& name)
{
    if (name.empty())
        return name;
    // Windows' absolute() asks the system, which knows each drive's current folder.
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::absolute(ToFsPath(name), ec);
    return ec ? name : FromFsPath(full);
}

}  // namespace core
