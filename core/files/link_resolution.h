#pragma once
// Follows the symbolic links of a file name by hand, as the kernel would with
// its protected-symlinks rule, to find the file a write replaces.

#include <string>

namespace core {

struct ResolvedTarget {
    int error = 0;            // an errno value when the name cannot be followed
    std::string path;         // the last name reached: a file, a missing name or a kernel link
    bool kernelLink = false;  // `path` is a link of /proc (/dev/stdout, /proc/self/fd/N) to open as it is
};

// Follows `name` link by link. A link in a sticky, world-writable folder is
// followed only when the caller or the folder's owner owns it, else the error
// is EACCES. More links than the system allows give ELOOP; a name that
// cannot be looked at for another reason gives that reason. A missing name
// (a dangling link's end) is a result, not an error. Links that /proc makes
// are not followed: what they name may not be a file in any folder.
ResolvedTarget ResolveTarget(const std::string& name);

}  // namespace core
