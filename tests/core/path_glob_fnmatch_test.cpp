// PathGlobMatch reads one level of a pattern as glibc's fnmatch does without
// flags in the C locale, the locale orvane-convert runs in; Windows has no
// fnmatch, so the rule is written out once and checked against it here.

#include "core/header/path_glob.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fnmatch.h>
#include <random>
#include <string>

namespace {

// A seeded property test: random patterns and names, rich in the bytes that
// brackets, classes, ranges and escapes are made of. ORVANE_PROPERTY_SEED
// chooses another seed.
TEST(PathGlobFnmatch, OneLevelMatchesAsFnmatchDoes)
{
    const char* seedText = std::getenv("ORVANE_PROPERTY_SEED");
    const unsigned seed = seedText ? static_cast<unsigned>(std::stoul(seedText)) : 2024u;
    std::mt19937 random(seed);
    const std::string patternBytes = "ab*?[]!^-\\:.=z\xE3";
    const std::string nameBytes = "ab[]-\\:.=z!^*?\xE3";
    const char* const pieces[]
        = {"[:alpha:]", "[:digit:]", "[:punct:]", "[:upper:]", "[:nope:]", "[=a=]", "[.a.]", "[.ab.]", "[a-z]", "[!a]"};
    const auto text = [&](const std::string& bytes, bool withPieces) {
        std::string s;
        for (int n = static_cast<int>(random() % 10); n > 0; --n) {
            if (withPieces && random() % 4 == 0)
                s += pieces[random() % std::size(pieces)];
            else
                s += bytes[random() % bytes.size()];
        }
        return s;
    };
    for (int i = 0; i < 200000; ++i) {
        const std::string pattern = text(patternBytes, true), name = text(nameBytes, false);
        const bool expected = ::fnmatch(pattern.c_str(), name.c_str(), 0) == 0;
        ASSERT_EQ(core::PathGlobMatch(pattern, name), expected)
            << "seed " << seed << ", case " << i << ": pattern \"" << pattern << "\", name \"" << name << "\"";
    }
}

}  // namespace
