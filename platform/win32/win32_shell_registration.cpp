// The document type's registration for the current user, under
// HKEY_CURRENT_USER\Software\Classes: the type, its icon, its open, print
// and print-to commands, and the extension while no other type claims it.

#include "platform/shell_registration.h"
#include "platform/win32/win32_text.h"

#include "platform/win32/win32_api.h"

#include <optional>

namespace platform {

namespace {

const wchar_t kClasses[] = L"Software\\Classes\\";

// The executable as the commands name it: its short path where the system
// has one, else the long path, quoted when it holds a space.
std::wstring CommandPath(const std::string& executable)
{
    const std::wstring full = NameForSystem(executable);
    std::wstring shortPath(MAX_PATH * 4, L'\0');
    const DWORD n = GetShortPathNameW(full.c_str(), shortPath.data(), static_cast<DWORD>(shortPath.size()));
    if (n > 0 && n < shortPath.size()) {
        shortPath.resize(n);
        if (shortPath.find(L' ') == std::wstring::npos)
            return shortPath;
    }
    return full.find(L' ') == std::wstring::npos ? full : L"\"" + full + L"\"";
}

bool SetDefault(const std::wstring& key, const std::wstring& value, const wchar_t* name = nullptr)
{
    HKEY handle = nullptr;
    const std::wstring path = kClasses + key;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &handle, nullptr)
        != ERROR_SUCCESS)
        return false;
    const bool ok = RegSetValueExW(handle, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                   static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)))
        == ERROR_SUCCESS;
    RegCloseKey(handle);
    return ok;
}

// The default value of `key` under `root`; nothing when it has none.
std::optional<std::wstring> GetDefault(HKEY root, const std::wstring& key)
{
    wchar_t value[1024] = {};
    DWORD size = sizeof value;
    if (RegGetValueW(root, key.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS)
        return std::nullopt;
    return std::wstring(value);
}

std::wstring OpenCommand(const std::wstring& exe)
{
    return exe + L" \"%1\"";
}

}  // namespace

// The shell learns of a changed association from SHChangeNotify; there are
// no desktop databases to update here.
void RefreshMimeDatabase(const std::string&) {}
void RefreshDesktopDatabase(const std::string&) {}

void RegisterShellFileTypes(const ShellFileType& type, const DatabaseUpdates&)
{
    if (type.typeId.empty())
        return;
    const std::wstring id = Wide(type.typeId);
    const std::wstring exe = CommandPath(type.executable);
    // The executable's icon at index 1 is the document's, when it has one.
    const UINT icons = ExtractIconExW(NameForSystem(type.executable).c_str(), -1, nullptr, nullptr, 0);
    const bool documentIcon = icons != static_cast<UINT>(-1) && icons > 1;
    const bool written = SetDefault(id, Wide(type.typeName))
        && SetDefault(id + L"\\DefaultIcon", exe + (documentIcon ? L",1" : L",0"))
        && SetDefault(id + L"\\shell\\open\\command", OpenCommand(exe))
        && SetDefault(id + L"\\shell\\print\\command", exe + L" /p \"%1\"")
        && SetDefault(id + L"\\shell\\printto\\command", exe + L" /pt \"%1\" \"%2\" \"%3\" \"%4\"");
    if (!written || type.extension.empty())
        return;
    const std::wstring ext = Wide(type.extension);
    // The user's own classes first: not every system shows them in the
    // merged view at once.
    auto owner = GetDefault(HKEY_CURRENT_USER, kClasses + ext);
    if (!owner)
        owner = GetDefault(HKEY_CLASSES_ROOT, ext);
    if (owner && !owner->empty() && *owner != id)
        return;
    if (SetDefault(ext, id))
        SetDefault(ext + L"\\ShellNew", L"", L"NullFile");
    SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);
}

void UnregisterShellFileTypes(const ShellFileType& type, const DatabaseUpdates&)
{
    if (type.typeId.empty())
        return;
    const std::wstring id = Wide(type.typeId);
    const std::wstring typeKey = kClasses + id;
    // Only this copy's registration goes: another copy's or program's stays.
    const auto command = GetDefault(HKEY_CURRENT_USER, typeKey + L"\\shell\\open\\command");
    if (!command || *command != OpenCommand(CommandPath(type.executable)))
        return;
    RegDeleteTreeW(HKEY_CURRENT_USER, typeKey.c_str());
    RegDeleteKeyW(HKEY_CURRENT_USER, typeKey.c_str());
    if (!type.extension.empty()) {
        const std::wstring extKey = kClasses + Wide(type.extension);
        if (GetDefault(HKEY_CURRENT_USER, extKey) == id) {
            RegDeleteTreeW(HKEY_CURRENT_USER, (extKey + L"\\ShellNew").c_str());
            RegDeleteKeyW(HKEY_CURRENT_USER, (extKey + L"\\ShellNew").c_str());
            HKEY handle = nullptr;
            if (RegOpenKeyExW(HKEY_CURRENT_USER, extKey.c_str(), 0, KEY_READ | KEY_WRITE, &handle) == ERROR_SUCCESS) {
                RegDeleteValueW(handle, nullptr);
                DWORD subkeys = 0;
                DWORD values = 0;
                RegQueryInfoKeyW(handle, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values, nullptr,
                                 nullptr, nullptr, nullptr);
                RegCloseKey(handle);
                // Gone only when nothing else (another program's openers) is left in it.
                if (subkeys == 0 && values == 0)
                    RegDeleteKeyW(HKEY_CURRENT_USER, extKey.c_str());
            }
        }
    }
    SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);
}

}  // namespace platform
