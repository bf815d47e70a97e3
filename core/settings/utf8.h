#pragma once
// Strict UTF-8: shortest forms only, no surrogates, nothing above U+10FFFF,
// so that a decoded text encodes back to the very same bytes; and the UTF-16
// of settings files, read with one rule for unpaired surrogates.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace core {

// The character that starts at text[i], moving `i` past it; -1 for a byte
// that starts no valid character, moving `i` past that one byte.
std::int32_t NextUtf8(std::string_view text, std::size_t& i);

// Whether `text` is valid UTF-8 throughout (ASCII is).
bool IsValidUtf8(std::string_view text);

// Whether every byte of `text` is below 0x80.
bool IsAscii(std::string_view text);

// `cp` (a Unicode scalar value, or a lone surrogate that the caller chose to
// keep) appended to `out` in UTF-8.
void AppendUtf8(std::string& out, std::uint32_t cp);

// One character read from little-endian UTF-16 code units, as names in
// settings files hold them.
struct Utf16Char {
    std::uint32_t value;  // the character, or the byte when `isByte`
    bool isByte;
};

// The character that starts at unit i of the `units` little-endian code
// units at `data`, moving `i` past it. A surrogate pair gives its character.
// An unpaired U+DC80..U+DCFF gives the single byte 0x80..0xFF that it stands
// for (how a byte that the local encoding could not read is written), any
// other unpaired surrogate gives '?'. Never fails.
Utf16Char NextUtf16Le(const char* data, std::size_t units, std::size_t& i);

}  // namespace core
