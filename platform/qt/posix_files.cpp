/*
 * Shows a path byte for byte and asks the system whether the real user may write it.
 */
#include "platform/full_path.h"
#include "platform/qt/qt_backend.h"

#include <unistd.h>

namespace platform {

std::string DisplayPath(std::string_view path)
{
    return std::string(path);
}

bool CanWriteFile(const std::string& path)
{
    return ::access(path.c_str(), W_OK) == 0;
}

}  // namespace platform
