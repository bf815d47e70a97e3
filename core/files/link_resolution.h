#pragma once
// Follows the symbolic links of a file name by hand, as the kernel would with
// its protected-symlinks rule, to find the file a write replaces.

#include "core/files/posix_file.h"

#include <string>

namespace core {

struct ResolvedTarget {
    int error = 0;            // an errno value when the name cannot be followed
    FileDescriptor folder;    // the folder of the last name reached (O_PATH)
    std::string name;         // that name in `folder`: a file, a missing name or a kernel link; empty
                              // when the given name ends with '/'
    bool kernelLink = false;  // `name` is a link of /proc (/dev/stdout, /proc/self/fd/N) to open as it is
    int ownDescriptor = -1;   // a kernel link to one of this process's own descriptors: that descriptor
};

// Follows `name` link by link, each link relative to the folder that holds it
// (so a relative link is followed however deep that folder lies). A link in a
// sticky, world-writable folder is followed only when the caller or the
// folder's owner owns it, else the error is EACCES. More links than the system
// allows give ELOOP; a name that cannot be looked at for another reason gives
// that reason. A missing name (a dangling link's end) is a result, not an
// error. Links that /proc makes are not followed: what they name may not be a
// file in any folder.
ResolvedTarget ResolveTarget(const std::string& name);

}  // namespace core
