#pragma once
// ASCII's classes and case, as the C locale has them: the rules of names,
// flags, extensions and hashes, which no locale may change. Each takes a
// byte as char, unsigned char or int alike: its value decides, never the
// type's sign, and a byte above 0x7F is in no class and keeps its case.

#include <algorithm>
#include <concepts>
#include <string>
#include <string_view>

namespace core {

template <std::integral Byte> constexpr bool IsAsciiDigit(Byte c)
{
    return c >= '0' && c <= '9';
}

template <std::integral Byte> constexpr bool IsAsciiUpper(Byte c)
{
    return c >= 'A' && c <= 'Z';
}

template <std::integral Byte> constexpr bool IsAsciiLower(Byte c)
{
    return c >= 'a' && c <= 'z';
}

template <std::integral Byte> constexpr bool IsAsciiAlpha(Byte c)
{
    return IsAsciiUpper(c) || IsAsciiLower(c);
}

template <std::integral Byte> constexpr bool IsAsciiAlnum(Byte c)
{
    return IsAsciiAlpha(c) || IsAsciiDigit(c);
}

template <std::integral Byte> constexpr bool IsAsciiHexDigit(Byte c)
{
    return IsAsciiDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// A printable character, the space included.
template <std::integral Byte> constexpr bool IsAsciiPrint(Byte c)
{
    return c >= 0x20 && c < 0x7F;
}

template <std::integral Byte> constexpr Byte ToAsciiLower(Byte c)
{
    return IsAsciiUpper(c) ? static_cast<Byte>(c - 'A' + 'a') : c;
}

template <std::integral Byte> constexpr Byte ToAsciiUpper(Byte c)
{
    return IsAsciiLower(c) ? static_cast<Byte>(c - 'a' + 'A') : c;
}

inline std::string ToAsciiLower(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), ToAsciiLower<char>);
    return out;
}

inline std::string ToAsciiUpper(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), ToAsciiUpper<char>);
    return out;
}

inline bool EqualsAsciiNoCase(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return ToAsciiLower(x) == ToAsciiLower(y); });
}

}  // namespace core
