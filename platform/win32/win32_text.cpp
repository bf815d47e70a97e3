/*
 * Converts strings across the boundary in two passes, the first call measuring and the second
 * filling a string of that size; the name functions then swap the slashes.
 */
#include "platform/win32/win32_text.h"

#include "platform/win32/win32_api.h"

#include <algorithm>

namespace platform {

std::wstring Wide(std::string_view text)
{
    // The system call fails for a length of zero, so empty text returns before it.
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    // The explicit length leaves out a terminator: the two bytes of "é" give n = 1.
    const int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), n);
    return wide;
}

std::string Narrow(std::wstring_view text)
{
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), size, narrow.data(), n, nullptr, nullptr);
    return narrow;
}

std::string NameFromSystem(std::wstring_view name)
{
    std::string narrow = Narrow(name);
    // No byte of a multi-byte UTF-8 character equals '\', so the swap cannot split one.
    std::replace(narrow.begin(), narrow.end(), '\\', '/');
    return narrow;
}

std::wstring NameForSystem(std::string_view name)
{
    std::wstring wide = Wide(name);
    std::replace(wide.begin(), wide.end(), L'/', L'\\');
    return wide;
}

}  // namespace platform
