/*
 * Drives the buffered output that sits between the header text and a ReplacingFile. Text goes in
 * either through Reserve and Commit or through Append, then Flush passes on what is still held and
 * the file's Finish completes the write. One test compares the finished file with the same pieces
 * joined in memory, and the other checks that a failed write is final.
 */
#include "core/files/header_output.h"

#include "file_size_limit.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using core::FileErrorCause;
using core::HeaderOutput;
using core::ReplacingFile;
using testfiles::ReadFile;
using testfiles::TempFolder;

constexpr std::size_t kUnit = HeaderOutput::kUnit;
constexpr std::size_t kMaxReserve = HeaderOutput::kMaxReserve;

// One way of handing text to the output: a reservation filled with `size`
// bytes, or an Append of that many.
struct Piece {
    std::size_t size;
    bool append;
};

// The bytes of the n-th piece: distinct from its neighbours', so a piece
// written twice, dropped or moved shows in the file.
std::string PieceBytes(std::size_t n, std::size_t size)
{
    // The letters run on by one per byte and start 7 further per piece: piece 0 starts at 'a',
    // piece 1 at 'h', piece 2 at 'o'. Starts repeat only after 26 pieces.
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>('a' + (n * 7 + i) % 26);
    return bytes;
}

TEST(HeaderOutput, WritesEveryPieceOnceAndInOrderAcrossUnits)
{
    // Sizes lie just below, at and just above one unit. The row of kUnit - 1, 1 and 1 fills a unit
    // exactly and then goes one byte past it.
    const std::vector<std::vector<Piece>> cases = {
        {},
        {{1, false}},
        {{kUnit - 1, true}},
        {{kUnit, true}},
        {{kUnit + 1, true}},
        {{kUnit - 1, false}, {1, false}, {1, false}},
        {{kMaxReserve, false}, {kMaxReserve, false}, {kMaxReserve, false}},
        {{3 * kUnit + 5, true}, {kMaxReserve, false}, {0, false}, {2, true}},
        {{kMaxReserve - 1, false},
         {kMaxReserve, false},
         {5000, false},
         {kUnit - 3, true},
         {kMaxReserve, false},
         {7, true}},
    };
    TempFolder dir;
    const std::string target = dir / "out.h";
    for (std::size_t c = 0; c < cases.size(); ++c) {
        ReplacingFile file(target);
        ASSERT_FALSE(file.Open());
        HeaderOutput out(file);
        std::string expected;
        for (std::size_t n = 0; n < cases[c].size(); ++n) {
            const Piece piece = cases[c][n];
            const std::string bytes = PieceBytes(n, piece.size);
            if (piece.append) {
                ASSERT_TRUE(out.Append(bytes));
            } else {
                // Even a reservation of 0 bytes must give a pointer, since null means failure.
                // Commit takes the end of the written text, not a length.
                char* p = out.Reserve(piece.size);
                ASSERT_NE(p, nullptr);
                std::memcpy(p, bytes.data(), bytes.size());
                out.Commit(p + bytes.size());
            }
            expected += bytes;
        }
        // Flush must come before Finish, or text still in the buffer would be missing from the
        // file.
        ASSERT_TRUE(out.Flush());
        ASSERT_FALSE(file.Finish());
        EXPECT_TRUE(ReadFile(target) == expected) << "case " << c;
    }
}

TEST(HeaderOutput, AFailedWriteEndsTheOutputAndKeepsTheCause)
{
    TempFolder dir;
    ReplacingFile file(dir / "out.h");
    ASSERT_FALSE(file.Open());
    HeaderOutput out(file);
    {
        const testfiles::FileSizeLimit limit(kUnit / 2);
        // The first whole unit goes to the file and fails there.
        EXPECT_FALSE(out.Append(std::string(kUnit + 10, 'x')));
    }
    ASSERT_TRUE(out.error());
    EXPECT_EQ(out.error()->cause, FileErrorCause::diskFull);
    // The size limit is lifted by now, so a new write could succeed. The output must still refuse,
    // because text after a lost unit would leave a gap.
    EXPECT_EQ(out.Reserve(1), nullptr);
    EXPECT_FALSE(out.Append("more"));
    EXPECT_FALSE(out.Flush());
    EXPECT_EQ(out.error()->cause, FileErrorCause::diskFull);
}

}  // namespace
