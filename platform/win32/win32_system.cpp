// The Win32 backend's small parts: lock keys, the wait cursor, built-in
// files, the UI locale, and whether a file can be written.

#include "platform/full_path.h"
#include "platform/lock_keys.h"
#include "platform/resources.h"
#include "platform/ui_locale.h"
#include "platform/wait_cursor.h"
#include "platform/win32/win32_text.h"

#include "platform/win32/win32_api.h"

#include <algorithm>

namespace platform {

std::optional<LockKeyState> ReadLockKeys()
{
    return LockKeyState{
        .caps = (GetKeyState(VK_CAPITAL) & 1) != 0,
        .num = (GetKeyState(VK_NUMLOCK) & 1) != 0,
        .scroll = (GetKeyState(VK_SCROLL) & 1) != 0,
    };
}

WaitCursor::WaitCursor() : shown_(true)
{
    SetCursor(LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_WAIT)));
}

WaitCursor::~WaitCursor()
{
    if (shown_)
        SetCursor(LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW)));
}

// The icons are the executable's own resources here; no other files are
// built in.
std::optional<std::string> ReadResourceFile(const std::string&)
{
    return std::nullopt;
}

// The system's dialogs speak the system's language and its menus use its
// UI font: nothing to set.
void SetUiLocale(const UiLocale&) {}

std::string DisplayPath(std::string_view path)
{
    std::string shown(path);
    std::replace(shown.begin(), shown.end(), '/', '\\');
    return shown;
}

bool CanWriteFile(const std::string& path)
{
    const DWORD attributes = GetFileAttributesW(NameForSystem(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) == 0;
}

}  // namespace platform
