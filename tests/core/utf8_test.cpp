/*
 * Checks the UTF-16 reader, and the UTF-8 writer and reader, one character at a time. The readers
 * move the position they are given past what they read, so the tests loop on it or compare it with
 * the text's length. UTF-16 is checked with a table of pairs and lone surrogates, UTF-8 by a round
 * trip over edge and random values.
 */
#include "core/settings/utf8.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

// Puts the low byte first: 0x65E5 becomes E5 65.
std::string Units(std::initializer_list<std::uint16_t> units)
{
    std::string bytes;
    for (const std::uint16_t unit : units) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

struct Read {
    std::uint32_t value;
    bool isByte;
    bool operator==(const Read&) const = default;
};

std::vector<Read> ReadAll(const std::string& bytes)
{
    std::vector<Read> read;
    const std::size_t units = bytes.size() / 2;
    // units counts 16-bit units, not bytes. NextUtf16Le moves i by one, or by two for a pair,
    // which is what ends the loop.
    for (std::size_t i = 0; i < units;) {
        const core::Utf16Char c = core::NextUtf16Le(bytes.data(), units, i);
        read.push_back({c.value, c.isByte});
    }
    return read;
}

TEST(Utf16, PairsJoinAndLoneSurrogatesStandForAByteOrAQuestionMark)
{
    // A pair gives 0x10000 + (high - 0xD800) * 0x400 + (low - 0xDC00): D83D DE00 is 0x10000 +
    // 0xF400 + 0x200 = 0x1F600. A lone DC80 to DCFF gives its low byte with isByte set, which
    // keeps it apart from the characters U+0080 to U+00FF. An unpaired high surrogate becomes '?'
    // and uses up one unit only, so the next one can still start a pair.
    const struct {
        const char* seen;
        std::string bytes;
        std::vector<Read> read;
    } table[] = {
        {"ASCII and a BMP character", Units({'a', 0x65E5}), {{'a', false}, {0x65E5, false}}},
        {"a pair", Units({0xD83D, 0xDE00}), {{0x1F600, false}}},
        {"the highest pair", Units({0xDBFF, 0xDFFF}), {{0x10FFFF, false}}},
        {"a high surrogate at the end", Units({'a', 0xD83D}), {{'a', false}, {'?', false}}},
        {"a high surrogate before no low one", Units({0xD83D, 'b'}), {{'?', false}, {'b', false}}},
        {"two high surrogates, then a low one", Units({0xD800, 0xD83D, 0xDE00}), {{'?', false}, {0x1F600, false}}},
        {"a lone low surrogate that stands for a byte", Units({0xDC80, 0xDCFF}), {{0x80, true}, {0xFF, true}}},
        {"a lone low surrogate below the bytes' range", Units({0xDC7F}), {{'?', false}}},
        {"a lone low surrogate above it", Units({0xDD00}), {{'?', false}}},
        {"U+FFFF", Units({0xFFFF}), {{0xFFFF, false}}},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.seen);
        EXPECT_EQ(ReadAll(row.bytes), row.read);
    }
}

// Random scalar values from every range that UTF-8 spells differently, and
// their edges: each is written as UTF-8 and read back whole.
TEST(Utf8, EveryScalarValueRoundTrips)
{
    std::mt19937 random(20261218);
    const std::uint32_t edges[] = {0, 0x7F, 0x80, 0x7FF, 0x800, 0xD7FF, 0xE000, 0xFFFF, 0x10000, 0x10FFFF};
    std::vector<std::uint32_t> values(std::begin(edges), std::end(edges));
    for (int i = 0; i < 2000; ++i) {
        std::uint32_t cp = static_cast<std::uint32_t>(random() % 0x110000);
        // Surrogates are not scalar values, so they are moved below their range: 0xD83D becomes
        // 0xD03D.
        if (cp >= 0xD800 && cp <= 0xDFFF)
            cp -= 0x800;
        values.push_back(cp);
    }
    for (const std::uint32_t cp : values) {
        SCOPED_TRACE(cp);
        std::string text;
        core::AppendUtf8(text, cp);
        std::size_t i = 0;
        EXPECT_EQ(core::NextUtf8(text, i), static_cast<std::int32_t>(cp));
        EXPECT_EQ(i, text.size());
    }
}

}  // namespace
