#include "core/module_path.h"

#include "core/files/windows_files.h"
#include "core/path_rules.h"

#include <windows.h>

#include <algorithm>

namespace core {

std::string GetModulePath()
{
    // Long paths: grow until the whole name fits.
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0)
            return {};
        if (n < path.size()) {
            path.resize(n);
            break;
        }
        path.resize(path.size() * 2);
    }
    // "\\?\" stays out of the names the program keeps; '/' separates folders
    // there, as everywhere in the program.
    if (path.rfind(L"\\\\?\\", 0) == 0 && path.size() > 6 && path[5] == L':')
        path.erase(0, 4);
    std::string name = Utf8FromWide(path);
    std::replace(name.begin(), name.end(), '\\', '/');
    return name;
}

std::string GetBaseDirectory()
{
    return GetDirPart(GetModulePath(), "/");
}

}  // namespace core
