#pragma once
// Settings files as Orvane on Japanese Windows writes and reads them, made
// from the format alone and apart from the code under test. Its writer puts
// every name in code page 932 without a tag; its reader also takes names
// behind the Unicode tag as UTF-16 and converts them to code page 932, with
// "?" for a character that the code page lacks.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

namespace testfiles {

// One counted string: code page 932 bytes, or UTF-16 behind the tag.
struct WindowsText {
    std::string bytes;  // code page 932, or the UTF-16LE code units when tagged
    bool tagged = false;
};

inline WindowsText Cp932(std::string bytes)
{
    return {.bytes = std::move(bytes), .tagged = false};
}

inline WindowsText Utf16(std::u16string_view text)
{
    WindowsText t{.bytes = {}, .tagged = true};
    for (const char16_t unit : text) {
        t.bytes += static_cast<char>(unit & 0xFF);
        t.bytes += static_cast<char>(unit >> 8);
    }
    return t;
}

// The file: the count, ten names and the output header. Texts are shorter
// than 255 characters, so every length is one byte.
inline std::string WindowsSettingsBytes(std::int32_t count, const std::array<WindowsText, 10>& names,
                                        const WindowsText& output)
{
    std::string bytes;
    for (int i = 0; i < 4; ++i)
        bytes += static_cast<char>((static_cast<std::uint32_t>(count) >> (8 * i)) & 0xFF);
    auto put = [&bytes](const WindowsText& text) {
        if (text.tagged)
            bytes += "\xFF\xFE\xFF";
        bytes += static_cast<char>(text.tagged ? text.bytes.size() / 2 : text.bytes.size());
        bytes += text.bytes;
    };
    for (const WindowsText& slot : names)
        put(slot);
    put(output);
    return bytes;
}

// UTF-16LE code units in code page 932, as the Windows reader converts them.
inline std::string Utf16LeToCp932(std::string_view units)
{
#ifdef _WIN32
    std::wstring wide(units.size() / 2, L'\0');
    for (std::size_t i = 0; i < wide.size(); ++i)
        wide[i] = static_cast<wchar_t>(static_cast<unsigned char>(units[2 * i])
                                       | (static_cast<unsigned char>(units[2 * i + 1]) << 8));
    const int size = static_cast<int>(wide.size());
    std::string out(static_cast<std::size_t>(size) * 2, '\0');
    const int n
        = size == 0 ? 0 : ::WideCharToMultiByte(932, 0, wide.data(), size, out.data(), size * 2, nullptr, nullptr);
    out.resize(static_cast<std::size_t>(n));
    return out;
#else
    iconv_t cd = iconv_open("CP932", "UTF-16LE");
    std::string out;
    char* src = const_cast<char*>(units.data());
    std::size_t left = units.size();
    while (left >= 2) {
        char buffer[8];
        char* dst = buffer;
        std::size_t room = sizeof buffer;
        std::size_t one = left >= 4 ? 4 : 2;  // a pair, or one unit
        char* before = src;
        if (iconv(cd, &src, &one, &dst, &room) == static_cast<std::size_t>(-1) && src == before) {
            // A character that the code page lacks, or a lone surrogate.
            auto unit = [src](int k) {
                return static_cast<unsigned char>(src[2 * k]) | (static_cast<unsigned char>(src[2 * k + 1]) << 8);
            };
            const bool pair
                = left >= 4 && unit(0) >= 0xD800 && unit(0) <= 0xDBFF && unit(1) >= 0xDC00 && unit(1) <= 0xDFFF;
            src += pair ? 4 : 2;
            out += '?';
        } else {
            out.append(buffer, static_cast<std::size_t>(dst - buffer));
        }
        left = units.size() - static_cast<std::size_t>(src - units.data());
    }
    iconv_close(cd);
    return out;
#endif
}

// What the Windows reader holds after loading `bytes`, every name in code
// page 932; nothing when the file is not one it reads (only the one-byte and
// 16-bit lengths are taken: a test's names are short).
struct WindowsList {
    std::int32_t count = 0;
    std::array<std::string, 10> names;
    std::string output;
    std::array<bool, 11> tagged{};  // names, then the output header
};

inline std::optional<WindowsList> ReadAsWindows(std::string_view bytes)
{
    std::size_t at = 0;
    auto byte = [&]() -> std::optional<unsigned> {
        if (at >= bytes.size())
            return std::nullopt;
        return static_cast<unsigned char>(bytes[at++]);
    };
    auto word = [&]() -> std::optional<unsigned> {
        auto low = byte(), high = byte();
        if (!low || !high)
            return std::nullopt;
        return *low | (*high << 8);
    };
    auto text = [&](std::string& out, bool& tagged) -> bool {
        tagged = false;
        auto length = byte();
        if (!length)
            return false;
        if (*length == 0xFF) {
            auto w = word();
            if (!w)
                return false;
            if (*w == 0xFFFE) {
                tagged = true;
                length = byte();
                if (length && *length == 0xFF)
                    length = word();
            } else {
                length = w;
            }
            if (!length || *length >= 0xFFFF)
                return false;
        }
        const std::size_t size = *length * (tagged ? 2 : 1);
        if (bytes.size() - at < size)
            return false;
        const std::string_view raw = bytes.substr(at, size);
        at += size;
        out = tagged ? Utf16LeToCp932(raw) : std::string(raw);
        return true;
    };
    WindowsList list;
    if (bytes.size() < 4)
        return std::nullopt;
    list.count = static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[0]))
                                           | static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[1])) << 8
                                           | static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[2])) << 16
                                           | static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[3])) << 24);
    at = 4;
    for (std::size_t i = 0; i < 10; ++i) {
        if (!text(list.names[i], list.tagged[i]))
            return std::nullopt;
    }
    if (!text(list.output, list.tagged[10]))
        return std::nullopt;
    return list;
}

}  // namespace testfiles
