#pragma once
// The widget boundary on Windows: the program keeps texts and file names as
// UTF-8 byte strings with '/' between folders; the system's wide calls take
// UTF-16, and its dialogs give names with '\'.

#include "platform/win32/win32_backend.h"

#include <string>
#include <string_view>

namespace platform {

// UTF-8 `text` as UTF-16; bytes that are not UTF-8 become U+FFFD.
std::wstring Wide(std::string_view text);
// UTF-16 `text` as UTF-8.
std::string Narrow(std::wstring_view text);
// A name the system gave (with '\') as the program keeps it (with '/').
std::string NameFromSystem(std::wstring_view name);
// A name the program keeps as the system's dialogs show it (with '\').
std::wstring NameForSystem(std::string_view name);

}  // namespace platform
