// The profile in the registry: HKEY_CURRENT_USER\Software\<key>\<app>\<section>,
// strings as REG_SZ, numbers as REG_DWORD.

#include "platform/profile.h"
#include "platform/win32/win32_text.h"

#include "platform/win32/win32_api.h"

#include <cstdlib>

namespace platform {

namespace {

std::wstring AppKey(const std::string& registryKey, const std::string& appName)
{
    return L"Software\\" + Wide(registryKey) + L"\\" + Wide(appName);
}

// The section's key, made when missing, as reading the profile makes it.
HKEY OpenSection(const std::wstring& appKey, const std::string& section)
{
    HKEY key = nullptr;
    const std::wstring path = appKey + L"\\" + Wide(section);
    // Missing parent keys are created along with the section. The caller owns the returned key and
    // must close it; nullptr means that it could be neither opened nor created.
    if (RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &key, nullptr)
        != ERROR_SUCCESS)
        return nullptr;
    return key;
}

}  // namespace

Profile::Profile(std::string registryKey, std::string appName)
    : m_strRegistryKey(std::move(registryKey)), m_strAppName(std::move(appName))
{
}

std::string Profile::FileName() const
{
    // This names a place in the registry for display and is no path that can be opened.
    return "HKEY_CURRENT_USER\\Software\\" + m_strRegistryKey + "\\" + m_strAppName;
}

std::string Profile::FolderName() const
{
    // The hive is left out because Remove opens this path relative to HKEY_CURRENT_USER.
    return "Software\\" + m_strRegistryKey;
}

// The default is returned when the section can't be opened, the entry is missing or isn't REG_SZ,
// or reading it fails.
std::string Profile::GetString(const std::string& section, const std::string& entry, const std::string& def) const
{
    HKEY key = OpenSection(AppKey(m_strRegistryKey, m_strAppName), section);
    if (key == nullptr)
        return def;
    const std::wstring name = Wide(entry);
    DWORD type = 0;
    DWORD size = 0;
    std::string value = def;
    // This first query fetches only the type and the size in bytes, from which the buffer is made.
    if (RegQueryValueExW(key, name.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS && type == REG_SZ) {
        // Stored strings may lack their terminating null, so one character is added. "abc" stored
        // with its null has 8 bytes: the buffer gets 5 characters, and the wcsnlen below looks at
        // 4 and finds 3.
        std::wstring text(size / sizeof(wchar_t) + 1, L'\0');
        if (RegQueryValueExW(key, name.c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(text.data()), &size)
            == ERROR_SUCCESS) {
            text.resize(wcsnlen(text.c_str(), size / sizeof(wchar_t)));
            value = Narrow(text);
        }
    }
    RegCloseKey(key);
    return value;
}

int Profile::GetInt(const std::string& section, const std::string& entry, int def) const
{
    HKEY key = OpenSection(AppKey(m_strRegistryKey, m_strAppName), section);
    if (key == nullptr)
        return def;
    DWORD type = 0;
    DWORD value = 0;
    DWORD size = sizeof value;
    int result = def;
    // A value larger than a DWORD makes the query fail, and one of another type is rejected by the
    // check; both give the default.
    if (RegQueryValueExW(key, Wide(entry).c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&value), &size)
            == ERROR_SUCCESS
        && type == REG_DWORD)
        result = static_cast<int>(value);
    RegCloseKey(key);
    return result;
}

bool Profile::WriteString(const std::string& section, const std::string& entry, const std::string& value)
{
    HKEY key = OpenSection(AppKey(m_strRegistryKey, m_strAppName), section);
    if (key == nullptr)
        return false;
    const std::wstring text = Wide(value);
    // The registry counts bytes and wants the terminating null included: "abc" is written as (3 +
    // 1) * 2 = 8 bytes.
    const bool ok = RegSetValueExW(key, Wide(entry).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                                   static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)))
        == ERROR_SUCCESS;
    RegCloseKey(key);
    return ok;
}

bool Profile::WriteInt(const std::string& section, const std::string& entry, int value)
{
    HKEY key = OpenSection(AppKey(m_strRegistryKey, m_strAppName), section);
    if (key == nullptr)
        return false;
    // Negative numbers survive the round trip: -1 is stored as 0xFFFFFFFF, and GetInt casts it
    // back to -1.
    const DWORD number = static_cast<DWORD>(value);
    const bool ok = RegSetValueExW(key, Wide(entry).c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number),
                                   sizeof number)
        == ERROR_SUCCESS;
    RegCloseKey(key);
    return ok;
}

bool Profile::RemoveSection(const std::string& section)
{
    const std::wstring path = AppKey(m_strRegistryKey, m_strAppName) + L"\\" + Wide(section);
    const LSTATUS status = RegDeleteTreeW(HKEY_CURRENT_USER, path.c_str());
    // A section that doesn't exist counts as removed.
    if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND)
        return false;
    // The result is ignored, as the key may already be gone with its tree.
    RegDeleteKeyW(HKEY_CURRENT_USER, path.c_str());
    return true;
}

void Profile::Remove()
{
    const std::wstring app = AppKey(m_strRegistryKey, m_strAppName);
    RegDeleteTreeW(HKEY_CURRENT_USER, app.c_str());
    RegDeleteKeyW(HKEY_CURRENT_USER, app.c_str());
    // The organization's key goes only when nothing else is left under it;
    // RegDeleteKeyW refuses a key that has subkeys.
    const std::wstring organization = Wide(FolderName());
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, organization.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return;
    DWORD subkeys = 0;
    DWORD values = 0;
    // Values are counted as well as subkeys, because RegDeleteKeyW would delete a key that still
    // holds values.
    RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values, nullptr, nullptr, nullptr,
                     nullptr);
    // The handle is closed before the key is deleted; a deleted key lingers until its last handle
    // closes.
    RegCloseKey(key);
    if (subkeys == 0 && values == 0)
        RegDeleteKeyW(HKEY_CURRENT_USER, organization.c_str());
}

}  // namespace platform
