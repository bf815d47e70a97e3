// gzip for serving: deterministic bytes that gunzip back to the source.

#include "core/header/gzip.h"

#include <gtest/gtest.h>

#include <libdeflate.h>

#include <cstdint>
#include <string>

namespace {

std::string Gunzip(const std::string& gz, std::size_t size)
{
    libdeflate_decompressor* d = libdeflate_alloc_decompressor();
    std::string out(size, '\0');
    std::size_t got = 0;
    const auto result = libdeflate_gzip_decompress(d, gz.data(), gz.size(), out.data(), out.size(), &got);
    libdeflate_free_decompressor(d);
    EXPECT_EQ(result, LIBDEFLATE_SUCCESS);
    out.resize(got);
    return out;
}

// Text that compresses and bytes that do not, of sizes around the deflate
// block and window sizes.
std::string Sample(std::size_t size, bool random)
{
    std::string bytes;
    std::uint32_t state = 12345;
    while (bytes.size() < size) {
        state = state * 1103515245u + 12345u;
        bytes += random ? static_cast<char>(state >> 24) : "<p>line " [bytes.size() % 8];
    }
    return bytes;
}

TEST(Gzip, TheHeaderHoldsNoNameNoTimeAndAFixedSystemByte)
{
    const std::string gz = core::Gzip("<html></html>\n");
    // Magic, deflate, no flags, time 0, best-compression flag, system "unknown".
    ASSERT_GE(gz.size(), 18u);
    EXPECT_EQ(gz.substr(0, 10), std::string("\x1f\x8b\x08\x00\x00\x00\x00\x00\x02\xff", 10));
}

TEST(Gzip, RoundTripsAndGivesTheSameBytesEveryTime)
{
    for (const std::size_t size : {0u, 1u, 65535u, 65536u, 300000u}) {
        for (const bool random : {false, true}) {
            const std::string source = Sample(size, random);
            const std::string gz = core::Gzip(source);
            EXPECT_EQ(Gunzip(gz, size), source) << size << (random ? " random" : " text");
            EXPECT_EQ(core::Gzip(source), gz) << size;
        }
    }
}

TEST(Gzip, WorthCompressingOnlyFromTheMinimumSaving)
{
    struct Case {
        std::size_t original, compressed;
        int percent;
        bool worth;
    } cases[] = {
        {1000, 900, 10, true},  // exactly 10 %
        {1000, 901, 10, false},
        {1000, 999, 0, true},  // 0 % takes any saving...
        {1000, 1000, 0, false},  // ...but never a file that does not shrink
        {0, 20, 0, false},
        {1000, 0, 100, true},
        {~std::size_t{0} / 2, ~std::size_t{0} / 4, 50, true},  // no overflow on huge sizes
    };
    for (const Case& c : cases)
        EXPECT_EQ(core::WorthCompressing(c.original, c.compressed, c.percent), c.worth)
            << c.original << " -> " << c.compressed << " at " << c.percent << "%";
}

}  // namespace
