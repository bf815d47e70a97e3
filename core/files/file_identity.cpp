#include "core/files/file_identity.h"

#include "core/files/link_resolution.h"
#include "core/files/posix_file.h"

#include <sys/stat.h>

namespace core {

bool NameTheSameFile(const std::string& a, const std::string& b)
{
    if (a == b)
        return true;
    struct stat sa {}, sb {};
    if (::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0)
        return SameFile(sa, sb);
    const ResolvedTarget ra = ResolveTarget(a), rb = ResolveTarget(b);
    if (ra.error != 0 || rb.error != 0 || ra.name != rb.name)
        return false;
    return ::fstat(ra.folder.get(), &sa) == 0 && ::fstat(rb.folder.get(), &sb) == 0 && SameFile(sa, sb);
}

}  // namespace core
