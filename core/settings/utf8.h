#pragma once
// Strict UTF-8: shortest forms only, no surrogates, nothing above U+10FFFF,
// so that a decoded text encodes back to the very same bytes.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace core {

// The character that starts at text[i], moving `i` past it; -1 for a byte
// that starts no valid character, moving `i` past that one byte.
std::int32_t NextUtf8(std::string_view text, std::size_t& i);

// Whether `text` is valid UTF-8 throughout (ASCII is).
bool IsValidUtf8(std::string_view text);

// Whether every byte of `text` is below 0x80.
bool IsAscii(std::string_view text);

}  // namespace core
