#include "core/files/file_identity.h"

#include "core/files/case_folding.h"
#include "core/files/link_resolution.h"
#include "core/files/posix_file.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <vector>

namespace core {

namespace {

// Where a write to a name lands: the deepest folder on its way that exists,
// and the rest of the name below it (the folders a run would make, and the
// file's own name).
struct Landing {
    FileDescriptor folder;
    std::string rest;
};

// The folders a run makes turn "new/../x.h" into "x.h": a missing folder and
// the ".." after it cancel, as they will once the folder is made. An existing
// folder's ".." is its real parent, as the system reads it.
bool LandThroughMissingFolders(const std::string& name, Landing& landing)
{
    const std::size_t slash = name.rfind('/');
    if (slash == std::string::npos)
        return false;
    const std::string last = name.substr(slash + 1);
    if (last.empty() || last == "." || last == "..")
        return false;
    FileDescriptor folder(::open(name.front() == '/' ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    std::vector<std::string> missing;
    for (std::size_t at = 0; at < slash;) {
        const std::size_t end = std::min(name.find('/', at), slash);
        const std::string part = name.substr(at, end - at);
        at = end + 1;
        if (part.empty() || part == ".")
            continue;
        if (!missing.empty()) {
            if (part == "..")
                missing.pop_back();
            else
                missing.push_back(part);
            continue;
        }
        FileDescriptor next(::openat(folder.get(), part.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (next.valid())
            folder = std::move(next);
        else if (errno == ENOENT && part != "..")
            missing.push_back(part);
        else
            return false;
    }
    for (const std::string& part : missing)
        landing.rest += part + '/';
    landing.rest += last;
    landing.folder = std::move(folder);
    return landing.folder.valid();
}

bool Land(const std::string& name, Landing& landing)
{
    ResolvedTarget target = ResolveTarget(name);
    if (target.error == 0) {
        landing.folder = std::move(target.folder);
        landing.rest = target.name;
        return true;
    }
    return target.error == ENOENT && LandThroughMissingFolders(name, landing);
}

}  // namespace

bool NameTheSameFile(const std::string& a, const std::string& b)
{
    if (a == b)
        return true;
    struct stat sa {}, sb {};
    if (::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0)
        return SameFile(sa, sb);
    Landing la, lb;
    if (!Land(a, la) || !Land(b, lb))
        return false;
    if (la.rest != lb.rest && !SameNameWithoutCase(la.rest, lb.rest))
        return false;
    if (::fstat(la.folder.get(), &sa) != 0 || ::fstat(lb.folder.get(), &sb) != 0 || !SameFile(sa, sb))
        return false;
    // The folders a run makes below a folder that folds case fold it too.
    return la.rest == lb.rest || FoldsCase(la.folder.get());
}

}  // namespace core
