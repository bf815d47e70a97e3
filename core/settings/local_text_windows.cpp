// Names of settings files on Windows. Inside the program names are UTF-8;
// the system's code page 932 tables convert the names Windows wrote.

#include "core/settings/local_text.h"

#include "core/settings/utf8.h"

#include <cstdint>
#include <windows.h>

namespace core {

namespace {

constexpr UINT kCp932 = 932;

void AppendUnit(std::string& out, std::uint32_t unit)
{
    out += static_cast<char>(unit & 0xFF);
    out += static_cast<char>(unit >> 8);
}

// One code page 932 character at bytes[i] (one or two bytes) as UTF-8, or
// false when those bytes start no character.
bool Cp932Character(std::string_view bytes, std::size_t i, std::size_t& length, std::string& out)
{
    // Windows' table gives 0x80, 0xA0 and 0xFD-0xFF characters of their own;
    // glibc's, which the Linux build reads with, gives them none. Both builds
    // must read a settings file alike, so here too they start no character.
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte == 0x80 || byte == 0xA0 || byte >= 0xFD) {
        length = 1;
        return false;
    }
    length = ::IsDBCSLeadByteEx(kCp932, static_cast<BYTE>(bytes[i])) && i + 1 < bytes.size() ? 2 : 1;
    wchar_t wide[2];
    const int n
        = ::MultiByteToWideChar(kCp932, MB_ERR_INVALID_CHARS, bytes.data() + i, static_cast<int>(length), wide, 2);
    if (n != 1)
        return false;
    AppendUtf8(out, static_cast<std::uint16_t>(wide[0]));
    return true;
}

}  // namespace

std::string LocalCodeset()
{
    return "UTF-8";
}

std::string Utf16LeToLocal(const char* data, std::size_t units)
{
    std::string out;
    out.reserve(units);
    for (std::size_t i = 0; i < units;) {
        const Utf16Char c = NextUtf16Le(data, units, i);
        if (c.isByte)
            out += static_cast<char>(c.value);
        else
            AppendUtf8(out, c.value);
    }
    return out;
}

std::string Cp932ToLocal(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() * 3 / 2);
    for (std::size_t i = 0; i < bytes.size();) {
        std::size_t length = 1;
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            out += bytes[i];
        } else if (!Cp932Character(bytes, i, length, out)) {
            out += bytes[i];
            length = 1;
        }
        i += length;
    }
    return out;
}

std::string LocalToUtf16Le(std::string_view text)
{
    std::string out;
    out.reserve(text.size() * 2);
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t at = i;
        const std::int32_t cp = NextUtf8(text, i);
        if (cp < 0) {
            AppendUnit(out, 0xDC00u + static_cast<unsigned char>(text[at]));
        } else if (cp >= 0x10000) {
            const auto v = static_cast<std::uint32_t>(cp) - 0x10000;
            AppendUnit(out, 0xD800 + (v >> 10));
            AppendUnit(out, 0xDC00 + (v & 0x3FF));
        } else {
            AppendUnit(out, static_cast<std::uint32_t>(cp));
        }
    }
    return out;
}

namespace {

// `text` as the system's wide characters.
std::wstring WideOf(std::string_view text)
{
    const std::string units = LocalToUtf16Le(text);
    std::wstring wide(units.size() / 2, L'\0');
    for (std::size_t i = 0; i < wide.size(); ++i)
        wide[i] = static_cast<wchar_t>(static_cast<unsigned char>(units[2 * i])
                                       | (static_cast<unsigned char>(units[2 * i + 1]) << 8));
    return wide;
}

}  // namespace

bool IsCp932Text(std::string_view bytes)
{
    std::string text;
    for (std::size_t i = 0, length = 1; i < bytes.size(); i += length) {
        length = 1;
        if (static_cast<unsigned char>(bytes[i]) >= 0x80 && !Cp932Character(bytes, i, length, text))
            return false;
    }
    return true;
}

bool HasCp932Form(std::string_view text)
{
    if (!IsValidUtf8(text))
        return false;
    const std::wstring wide = WideOf(text);
    if (wide.empty())
        return true;
    BOOL usedDefault = FALSE;
    const int size = static_cast<int>(wide.size());
    const int n
        = ::WideCharToMultiByte(kCp932, WC_NO_BEST_FIT_CHARS, wide.data(), size, nullptr, 0, nullptr, &usedDefault);
    if (n <= 0 || usedDefault)
        return false;
    std::string cp932(static_cast<std::size_t>(n), '\0');
    ::WideCharToMultiByte(kCp932, WC_NO_BEST_FIT_CHARS, wide.data(), size, cp932.data(), n, nullptr, nullptr);
    // Only a name that comes back is the same name on Windows.
    return Cp932ToLocal(cp932) == text;
}

std::string ToAnsiCodePage(std::string_view text)
{
    const std::wstring wide = WideOf(text);
    if (wide.empty())
        return {};
    const int size = static_cast<int>(wide.size());
    const int n = ::WideCharToMultiByte(CP_ACP, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
    if (n > 0)
        ::WideCharToMultiByte(CP_ACP, 0, wide.data(), size, out.data(), n, nullptr, nullptr);
    return out;
}

}  // namespace core
