/*
 * Decodes and encodes UTF-8 by hand and reads UTF-16LE units. Both decoders take one character per
 * call and advance the caller's index by at least one, so a loop over malformed text still ends.
 * The validity check is just the UTF-8 decoder run to the end of the text.
 */
#include "core/settings/utf8.h"

namespace core {

std::int32_t NextUtf8(std::string_view text, std::size_t& i)
{
    const auto byte = [&text](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    // The caller ensures i < text.size(). `i` passes the lead byte here and moves again only on
    // success, so every -1 below consumes one byte.
    const unsigned lead = byte(i++);
    if (lead < 0x80)
        return static_cast<std::int32_t>(lead);
    int more = 0;
    std::uint32_t cp = 0;
    std::uint32_t least = 0;
    // C0 and C1 are left out, as they could only start overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) {
        more = 1;
        cp = lead & 0x1F;
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        more = 2;
        cp = lead & 0x0F;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        more = 3;
        cp = lead & 0x07;
        least = 0x10000;
    } else {
        return -1;
    }
    // `i` is at most the size here, so the subtraction cannot wrap.
    if (text.size() - i < static_cast<std::size_t>(more))
        return -1;
    for (int k = 0; k < more; ++k) {
        const unsigned next = byte(i + static_cast<std::size_t>(k));
        if ((next & 0xC0) != 0x80)
            return -1;
        cp = (cp << 6) | (next & 0x3F);
    }
    // The lead byte alone does not rule these out: E0 80 AF decodes to 0x2F, below `least` 0x800,
    // and F4 90 80 80 to 0x110000.
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return -1;
    i += static_cast<std::size_t>(more);
    return static_cast<std::int32_t>(cp);
}

bool IsValidUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        if (NextUtf8(text, i) < 0)
            return false;
    }
    return true;
}

bool IsAscii(std::string_view text)
{
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

void AppendUtf8(std::string& out, std::uint32_t cp)
{
    // U+20AC takes the three-byte branch: E2, 82, AC.
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

Utf16Char NextUtf16Le(const char* data, std::size_t units, std::size_t& i)
{
    const auto unit = [data](std::size_t at) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(data[2 * at])
                                          | (static_cast<unsigned char>(data[2 * at + 1]) << 8));
    };
    // The caller ensures i < units.
    const std::uint32_t first = unit(i++);
    // Pairs are tested first, so a low half reaching the tests below is unpaired. `i < units`
    // keeps a high half at the end from reading beyond the data.
    if (first >= 0xD800 && first <= 0xDBFF && i < units && unit(i) >= 0xDC00 && unit(i) <= 0xDFFF)
        return {.value = 0x10000 + ((first - 0xD800) << 10) + (unit(i++) - 0xDC00), .isByte = false};
    // DCE9 gives the byte 0xE9.
    if (first >= 0xDC80 && first <= 0xDCFF)
        return {.value = first - 0xDC00, .isByte = true};
    if (first >= 0xD800 && first <= 0xDFFF)
        return {.value = '?', .isByte = false};
    return {.value = first, .isByte = false};
}

}  // namespace core
