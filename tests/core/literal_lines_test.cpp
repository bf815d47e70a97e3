#include "core/header/literal_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace core {
// Names a formatter in test listings.
void PrintTo(const LiteralLinesPath& path, std::ostream* os)
{
    *os << path.name;
}
}  // namespace core

namespace {

using core::LiteralLinesBound;
using core::LiteralLinesPath;
using Bytes = std::vector<unsigned char>;

// The lines spelled one byte at a time from the rules of C's string literals.
std::string ReferenceLines(const Bytes& bytes)
{
    std::string text;
    for (std::size_t start = 0; start < bytes.size(); start += 64) {
        const std::size_t end = std::min(start + 64, bytes.size());
        text += "\n\"";
        for (std::size_t i = start; i < end; ++i) {
            const unsigned char v = bytes[i];
            const bool digitFollows = i + 1 < end && bytes[i + 1] >= '0' && bytes[i + 1] <= '7';
            if (v == '"' || v == '\\' || v == '?') {
                text += '\\';
                text += static_cast<char>(v);
            } else if (v >= 0x20 && v < 0x7F) {
                text += static_cast<char>(v);
            } else {
                char escape[8];
                std::snprintf(escape, sizeof escape, digitFollows ? "\\%03o" : "\\%o", v);
                text += escape;
            }
        }
        text += '"';
    }
    return text;
}

// Formats into a buffer of exactly the stated bound, placed at an odd address
// and followed by guard bytes that must stay untouched.
std::string Format(core::LiteralLinesFormatter format, const Bytes& bytes)
{
    constexpr std::size_t kGuard = 64;
    const std::size_t bound = LiteralLinesBound(bytes.size());
    std::vector<char> buffer(1 + bound + kGuard, '#');
    // Unaligned input too: a copy one byte into its storage.
    Bytes input(bytes.size() + 1);
    std::copy(bytes.begin(), bytes.end(), input.begin() + 1);
    char* const begin = buffer.data() + 1;
    const char* end = format(input.data() + 1, bytes.size(), begin);
    EXPECT_LE(end, begin + bound - core::kLiteralLinesSlack);
    EXPECT_TRUE(std::all_of(begin + bound, begin + bound + kGuard, [](char c) { return c == '#'; }))
        << "wrote past the bound";
    return std::string(static_cast<const char*>(begin), end);
}

Bytes Text(std::string_view text)
{
    return Bytes(text.begin(), text.end());
}

// Every value followed by an octal digit, by a digit that is not octal and
// by a letter, and every value at a line's end.
Bytes EveryValueInEveryNeighbourhood()
{
    Bytes bytes;
    for (unsigned next : {'0', '7', '8', 'a'})
        for (unsigned v = 0; v < 256; ++v) {
            bytes.push_back(static_cast<unsigned char>(v));
            bytes.push_back(static_cast<unsigned char>(next));
        }
    for (unsigned v = 0; v < 256; ++v) {
        bytes.resize((bytes.size() / 64 + 1) * 64 - 1, 'x');
        bytes.push_back(static_cast<unsigned char>(v));
    }
    return bytes;
}

TEST(LiteralLines, ThePlainFormatterFollowsTheRulesOfCStringLiterals)
{
    const auto plain = core::LiteralLinesPaths().front().format;
    const struct {
        Bytes bytes;
        std::string text;
    } cases[] = {
        {{}, ""},
        {Text("a\"b\\c"), "\n\"a\\\"b\\\\c\""},
        {Text("?\?="), "\n\"\\?\\?=\""},
        {{1, '1'}, "\n\"\\0011\""},
        {{1, '8'}, "\n\"\\18\""},
        {{9, '7'}, "\n\"\\0117\""},
        {{255, 0}, "\n\"\\377\\0\""},
        {{'\n', '\r', '\t', 0x7F, 0x80}, "\n\"\\12\\15\\11\\177\\200\""},
        // A digit on the next line cannot join an escape: lines are literals of their own.
        {[] {
             Bytes b(63, 'x');
             b.push_back(1);
             b.push_back('1');
             return b;
         }(),
         "\n\"" + std::string(63, 'x') + "\\1\"\n\"1\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Format(plain, c.bytes), c.text);
    const Bytes all = EveryValueInEveryNeighbourhood();
    EXPECT_EQ(Format(plain, all), ReferenceLines(all));
}

TEST(LiteralLines, TheChosenFormatterIsOneThisProcessorRuns)
{
    const Bytes bytes(200, 1);
    std::string text(LiteralLinesBound(bytes.size()), '\0');
    text.resize(
        static_cast<std::size_t>(core::FormatLiteralLines(bytes.data(), bytes.size(), text.data()) - text.data()));
    EXPECT_EQ(text, ReferenceLines(bytes));
}

class LiteralLinesPathTest : public testing::TestWithParam<LiteralLinesPath> {
protected:
    void SetUp() override
    {
        if (!GetParam().supported)
            GTEST_SKIP() << "this processor lacks the instructions of the " << GetParam().name << " formatter";
    }

    void ExpectSameAsPlain(const Bytes& bytes)
    {
        const auto plain = core::LiteralLinesPaths().front().format;
        EXPECT_EQ(Format(GetParam().format, bytes), Format(plain, bytes));
    }
};

TEST_P(LiteralLinesPathTest, SpellsEveryValueInEveryNeighbourhoodAndPosition)
{
    Bytes bytes = EveryValueInEveryNeighbourhood();
    ExpectSameAsPlain(bytes);
    // Shifted by one byte at a time, every value meets every line position.
    for (int shift = 1; shift < 64; ++shift) {
        bytes.insert(bytes.begin(), '5');
        ExpectSameAsPlain(bytes);
    }
}

TEST_P(LiteralLinesPathTest, EveryLineTailMatches)
{
    std::mt19937 gen(7);
    for (std::size_t lines : {0u, 1u, 3u})
        for (std::size_t tail = 0; tail < 64; ++tail) {
            SCOPED_TRACE(testing::Message() << lines << " lines and " << tail);
            Bytes bytes(lines * 64 + tail);
            for (auto& b : bytes)
                b = static_cast<unsigned char>(gen());
            ExpectSameAsPlain(bytes);
        }
}

TEST_P(LiteralLinesPathTest, RandomAndTextLikeDataMatch)
{
    std::mt19937 gen(11);
    for (int round = 0; round < 20; ++round) {
        Bytes bytes(8192 + static_cast<std::size_t>(round));
        for (auto& b : bytes)
            b = static_cast<unsigned char>(gen());
        // Text with digits, quotes and line ends in some rounds.
        if (round % 2 == 1)
            for (auto& b : bytes)
                b = static_cast<unsigned char>("0123456789 ab\"\\?\n\t{}"[b % 21]);
        SCOPED_TRACE(round);
        ExpectSameAsPlain(bytes);
    }
}

std::vector<LiteralLinesPath> VectorPaths()
{
    const auto paths = core::LiteralLinesPaths();
    return {paths.begin() + 1, paths.end()};
}

GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(LiteralLinesPathTest);
INSTANTIATE_TEST_SUITE_P(Paths, LiteralLinesPathTest, testing::ValuesIn(VectorPaths()),
                         [](const testing::TestParamInfo<LiteralLinesPath>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
