#include "core/decimal_rows.h"
#include "core/decimal_rows_formatters.h"

#include <array>
#include <cstring>

namespace core {

namespace {

// The text of every byte value with its comma ("0," .. "255,") in the first
// four bytes and the text's length in the fifth. An entry is always stored
// whole; the bytes past the text are overwritten by what follows, so a row
// needs eight bytes of room beyond its last value's start, like CR LF does.
struct alignas(8) ValueText {
    char bytes[8];
    std::size_t length() const { return static_cast<unsigned char>(bytes[4]); }
};

constexpr std::array<ValueText, 256> MakeValueTexts()
{
    std::array<ValueText, 256> table{};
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
}

constexpr std::array<ValueText, 256> kValueTexts = MakeValueTexts();

}  // namespace

char* FormatDecimalRowsScalar(const unsigned char* data, std::size_t size, bool endsSource, char* p)
{
    const unsigned char* const end = data + size;
    while (data != end) {
        if (end - data >= static_cast<std::ptrdiff_t>(kDecimalValuesPerRow)) {
            // Four values at a time: their offsets depend on each other only
            // within the group, which keeps the processor's pipelines full.
            for (std::size_t i = 0; i < kDecimalValuesPerRow; i += 4) {
                const ValueText& a = kValueTexts[data[i]];
                const ValueText& b = kValueTexts[data[i + 1]];
                const ValueText& c = kValueTexts[data[i + 2]];
                const ValueText& d = kValueTexts[data[i + 3]];
                const std::size_t atB = a.length(), atC = atB + b.length(), atD = atC + c.length();
                std::memcpy(p, a.bytes, 8);
                std::memcpy(p + atB, b.bytes, 8);
                std::memcpy(p + atC, c.bytes, 8);
                std::memcpy(p + atD, d.bytes, 8);
                p += atD + d.length();
            }
            data += kDecimalValuesPerRow;
        } else {
            for (; data != end; ++data) {
                const ValueText& v = kValueTexts[*data];
                std::memcpy(p, v.bytes, 8);
                p += v.length();
            }
        }
        if (data == end && endsSource)
            --p;
        p[0] = '\r';
        p[1] = '\n';
        p += 2;
    }
    return p;
}

}  // namespace core
