/*
 * Spells bytes as the lines of a C string literal by table lookup. The table, built at compile
 * time, holds two spellings for each byte value, and the byte that follows picks between them. A
 * line's last byte takes the first kind without a look ahead, so nothing past the data is read.
 */
#include "core/ascii.h"
#include "core/header/literal_lines.h"
#include "core/header/literal_lines_formatters.h"
#include "core/header/packed_text.h"

#include <algorithm>
#include <array>

namespace core {

namespace {

constexpr PackedText Octal(int v, bool allDigits)
{
    PackedText s{};
    char* p = s.bytes;
    *p++ = '\\';
    if (allDigits || v >= 64)
        *p++ = static_cast<char>('0' + v / 64);
    if (allDigits || v >= 8)
        *p++ = static_cast<char>('0' + v / 8 % 8);
    *p++ = static_cast<char>('0' + v % 8);
    // The fifth byte holds the length: 10 gives \12 and 3, or \012 and 4 with all digits.
    s.bytes[4] = static_cast<char>(p - s.bytes);
    return s;
}

// Entries 0-255 spell a byte when no octal digit follows it, entries 256-511
// when one does.
constexpr std::array<PackedText, 512> MakeLiteralSpellings()
{
    std::array<PackedText, 512> table{};
    for (int follow = 0; follow < 2; ++follow) {
        for (int v = 0; v < 256; ++v) {
            PackedText& s = table[static_cast<std::size_t>(follow * 256 + v)];
            if (v == '"' || v == '\\' || v == '?') {
                s.bytes[0] = '\\';
                s.bytes[1] = static_cast<char>(v);
                s.bytes[4] = 2;
            } else if (IsAsciiPrint(v)) {
                s.bytes[0] = static_cast<char>(v);
                s.bytes[4] = 1;
            } else {
                s = Octal(v, follow == 1);
            }
        }
    }
    return table;
}

constexpr std::array<PackedText, 512> kLiteralSpellings = MakeLiteralSpellings();

std::size_t FollowedByOctalDigit(unsigned char next)
{
    // The subtraction wraps below '0' ('/' gives 255), so one comparison tests both ends of the
    // range.
    return static_cast<unsigned char>(next - '0') < 8 ? 256 : 0;
}

const PackedText& LiteralSpelling(const unsigned char* at)
{
    return kLiteralSpellings[FollowedByOctalDigit(at[1]) + at[0]];
}

}  // namespace

char* FormatLiteralLinesScalar(const unsigned char* data, std::size_t size, char* p)
{
    const unsigned char* const end = data + size;
    while (data != end) {
        // A line's last byte has nothing after it in its literal.
        const unsigned char* const last
            = data + std::min<std::size_t>(static_cast<std::size_t>(end - data), kLiteralBytesPerLine) - 1;
        *p++ = '\n';
        *p++ = '"';
        // Each lookup reads one byte ahead, so both loops stop before `last`. A full line starts
        // with last - data at 63: 15 rounds of four, then three single bytes.
        for (; last - data > 4; data += 4)
            p = PutFour(p, LiteralSpelling(data), LiteralSpelling(data + 1), LiteralSpelling(data + 2),
                        LiteralSpelling(data + 3));
        for (; data != last; ++data)
            p = Put(p, LiteralSpelling(data));
        p = Put(p, kLiteralSpellings[*data++]);
        *p++ = '"';
    }
    return p;
}

}  // namespace core
