// NameTheSameFile on Windows, with the contract of file_identity.h: a file is
// known by its volume's serial number and its file index, and a name not yet
// made by its folder's identity and its last part, which the system compares
// without regard to case.

#include "core/files/file_identity.h"

#include "core/files/file_system.h"
#include "core/files/windows_files.h"

#include <windows.h>

namespace core {

namespace {

// The folder and the last part of `name`, as the system resolves it (made
// absolute, "." and ".." taken away). False for a name without a last part.
bool SplitName(const std::string& name, std::string& folder, std::wstring& last)
{
    std::wstring path;
    if (WidePath(name, path) != 0)
        return false;
    const std::size_t slash = path.find_last_of(L'\\');
    if (slash == std::wstring::npos || slash + 1 == path.size())
        return false;
    last = path.substr(slash + 1);
    folder = Utf8FromWide(std::wstring_view(path).substr(0, slash + 1));
    return true;
}

}  // namespace

bool NameTheSameFile(const std::string& a, const std::string& b)
{
    if (a == b)
        return true;
    FileStatus sa, sb;
    if (GetFileStatus(a, sa) == 0 && GetFileStatus(b, sb) == 0)
        return SameFile(sa, sb);
    std::string folderA, folderB;
    std::wstring lastA, lastB;
    if (!SplitName(a, folderA, lastA) || !SplitName(b, folderB, lastB))
        return false;
    if (::CompareStringOrdinal(lastA.data(), static_cast<int>(lastA.size()), lastB.data(),
                               static_cast<int>(lastB.size()), TRUE)
        != CSTR_EQUAL)
        return false;
    return GetFileStatus(folderA, sa) == 0 && GetFileStatus(folderB, sb) == 0 && SameFile(sa, sb);
}

}  // namespace core
