#include "core/header/decimal_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <numeric>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace core {
// Names a formatter in test listings.
void PrintTo(const DecimalRowsPath& path, std::ostream* os)
{
    *os << path.name;
}
}  // namespace core

namespace {

using core::DecimalRowsBound;
using core::DecimalRowsPath;

// The rows spelled one value at a time, as the header states them.
std::string PlainRows(const std::vector<unsigned char>& bytes, bool endsSource)
{
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        text += std::to_string(bytes[i]);
        const bool last = i + 1 == bytes.size();
        if (!(last && endsSource))
            text += ',';
        if (last || i % 32 == 31)
            text += "\r\n";
    }
    return text;
}

// Formats into a buffer of exactly the stated bound, placed at an odd address
// and followed by guard bytes that must stay untouched.
std::string Format(core::DecimalRowsFormatter format, const std::vector<unsigned char>& bytes, bool endsSource)
{
    constexpr std::size_t kGuard = 64;
    const std::size_t bound = DecimalRowsBound(bytes.size());
    std::vector<char> buffer(1 + bound + kGuard, '#');
    // Unaligned input too: a copy one byte into its storage.
    std::vector<unsigned char> input(bytes.size() + 1);
    std::copy(bytes.begin(), bytes.end(), input.begin() + 1);
    char* const begin = buffer.data() + 1;
    const char* end = format(input.data() + 1, bytes.size(), endsSource, begin);
    EXPECT_LE(end, begin + bound - core::kDecimalRowsSlack);
    EXPECT_TRUE(std::all_of(begin + bound, begin + bound + kGuard, [](char c) { return c == '#'; }))
        << "wrote past the bound";
    return std::string(static_cast<const char*>(begin), end);
}

std::vector<unsigned char> RandomBytes(std::size_t size, std::mt19937& gen)
{
    std::vector<unsigned char> bytes(size);
    for (auto& b : bytes)
        b = static_cast<unsigned char>(gen());
    return bytes;
}

TEST(DecimalRows, ThePlainFormatterSpellsEveryValue)
{
    std::vector<unsigned char> all(256);
    std::iota(all.begin(), all.end(), 0);
    const auto format = core::DecimalRowsPaths().front().format;
    EXPECT_EQ(Format(format, all, true), PlainRows(all, true));
    EXPECT_EQ(Format(format, all, false), PlainRows(all, false));
    EXPECT_EQ(Format(format, {}, true), "");
    EXPECT_EQ(Format(format, {7}, true), "7\r\n");
}

TEST(DecimalRows, TheChosenFormatterIsOneThisProcessorRuns)
{
    std::vector<unsigned char> bytes(100, 255);
    std::string text(DecimalRowsBound(bytes.size()), '\0');
    text.resize(static_cast<std::size_t>(core::FormatDecimalRows(bytes.data(), bytes.size(), true, text.data()) -
                                         text.data()));
    EXPECT_EQ(text, PlainRows(bytes, true));
}

class DecimalRowsPathTest : public testing::TestWithParam<DecimalRowsPath> {
protected:
    void SetUp() override
    {
        if (!GetParam().supported)
            GTEST_SKIP() << "this processor lacks the instructions of the " << GetParam().name << " formatter";
    }

    // Checks the path against the plain formatter, which the test above ties
    // to the header's spelling.
    void ExpectSameAsPlain(const std::vector<unsigned char>& bytes, bool endsSource)
    {
        const auto plain = core::DecimalRowsPaths().front().format;
        EXPECT_EQ(Format(GetParam().format, bytes, endsSource), Format(plain, bytes, endsSource));
    }
};

TEST_P(DecimalRowsPathTest, SpellsAll256ValuesInEveryPosition)
{
    // Every value in every position of a row: runs of 0..255, each followed
    // by one more byte so that the next run starts one position later.
    std::vector<unsigned char> bytes;
    for (unsigned run = 0; run < 32; ++run) {
        for (unsigned v = 0; v < 256; ++v)
            bytes.push_back(static_cast<unsigned char>(v));
        bytes.push_back(static_cast<unsigned char>(run * 8));
    }
    ExpectSameAsPlain(bytes, true);
    ExpectSameAsPlain(bytes, false);
}

TEST_P(DecimalRowsPathTest, EveryRowTailMatches)
{
    std::mt19937 gen(7);
    // Tails of 1..31 values alone and after full rows, and whole rows, with
    // and without the source's end.
    for (std::size_t rows : {0u, 1u, 2u, 5u})
        for (std::size_t tail = 0; tail < 32; ++tail) {
            SCOPED_TRACE(testing::Message() << rows << " rows and " << tail);
            const auto bytes = RandomBytes(rows * 32 + tail, gen);
            ExpectSameAsPlain(bytes, true);
            if (tail == 0)
                ExpectSameAsPlain(bytes, false);
        }
}

TEST_P(DecimalRowsPathTest, RandomAndTextLikeDataMatch)
{
    std::mt19937 gen(11);
    for (int round = 0; round < 20; ++round) {
        auto bytes = RandomBytes(8192 + static_cast<std::size_t>(round), gen);
        // Mostly one- and two-digit values in some rounds, like text and small numbers.
        if (round % 2 == 1)
            for (auto& b : bytes)
                b = static_cast<unsigned char>(b % (round % 4 == 1 ? 128 : 12));
        SCOPED_TRACE(round);
        ExpectSameAsPlain(bytes, true);
    }
}

std::vector<DecimalRowsPath> VectorPaths()
{
    const auto paths = core::DecimalRowsPaths();
    return {paths.begin() + 1, paths.end()};
}

GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(DecimalRowsPathTest);
INSTANTIATE_TEST_SUITE_P(Paths, DecimalRowsPathTest, testing::ValuesIn(VectorPaths()),
                         [](const testing::TestParamInfo<DecimalRowsPath>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
