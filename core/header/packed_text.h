#pragma once
// Short texts packed for fast spelling: a byte's text in up to four bytes
// and its length in the fifth. An entry is always copied whole (eight bytes)
// and what lies past the text is overwritten by what follows, so whoever
// spells into a buffer leaves eight bytes of room beyond its last text.

#include <array>
#include <cstddef>
#include <cstring>

namespace core {

struct alignas(8) PackedText {
    char bytes[8];
    constexpr std::size_t length() const { return static_cast<unsigned char>(bytes[4]); }
};

// Copies `text` to `p` and gives the position after it.
inline char* Put(char* p, const PackedText& text)
{
    std::memcpy(p, text.bytes, 8);
    return p + text.length();
}

// Four texts at once: their offsets depend on each other only within the
// group, which keeps the processor's pipelines full.
inline char* PutFour(char* p, const PackedText& a, const PackedText& b, const PackedText& c, const PackedText& d)
{
    const std::size_t atB = a.length(), atC = atB + b.length(), atD = atC + c.length();
    std::memcpy(p, a.bytes, 8);
    std::memcpy(p + atB, b.bytes, 8);
    std::memcpy(p + atC, c.bytes, 8);
    std::memcpy(p + atD, d.bytes, 8);
    return p + atD + d.length();
}

// Every byte value in decimal with its comma: "0," .. "255,".
inline constexpr std::array<PackedText, 256> kDecimalValueTexts = [] {
    std::array<PackedText, 256> table{};
    for (std::size_t v = 0; v < 256; ++v) {
        char* p = table[v].bytes;
        if (v >= 100)
            *p++ = static_cast<char>('0' + v / 100);
        if (v >= 10)
            *p++ = static_cast<char>('0' + v / 10 % 10);
        *p++ = static_cast<char>('0' + v % 10);
        *p++ = ',';
        table[v].bytes[4] = static_cast<char>(p - table[v].bytes);
    }
    return table;
}();

}  // namespace core
