// Names compared as a folder that folds case compares them.

#include "core/ascii.h"
#include "core/files/case_folding.h"

#include "test_files.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <random>
#include <string>
#include <unistd.h>

namespace {

// Each pair is compared in both orders, so a result that depends on which name comes first fails.
// Σ and σ differ in both of their UTF-8 bytes, so folding has to work on code points; a byte that
// is no UTF-8 equals only itself.
TEST(CaseFolding, NamesAreTheSameWhenOnlyCaseDiffers)
{
    const struct {
        const char* a;
        const char* b;
        bool same;
    } table[] = {
        {.a = "Web.h", .b = "wEB.H", .same = true},
        {.a = "out/Web.h", .b = "OUT/web.h", .same = true},
        {.a = "\xC3\x89t\xC3\xA9.h", .b = "\xC3\xA9T\xC3\x89.H", .same = true},  // Été, éTÉ
        {.a = "\xCE\xA3.h", .b = "\xCF\x83.h", .same = true},                    // Σ, σ
        {.a = "a\xFF.h", .b = "A\xFF.h", .same = true},                          // a byte that is no UTF-8
        {.a = "a\xFF.h", .b = "a\xFE.h", .same = false},
        {.a = "web.h", .b = "web.h ", .same = false},
        {.a = "web.h", .b = "web.hh", .same = false},
        {.a = "x.h", .b = "y.h", .same = false},
        {.a = "", .b = "", .same = true},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(std::string(row.a) + " | " + row.b);
        EXPECT_EQ(core::SameNameWithoutCase(row.a, row.b), row.same);
        EXPECT_EQ(core::SameNameWithoutCase(row.b, row.a), row.same);
    }
}

// ASCII names: the same exactly when their lower cases are.
TEST(CaseFolding, AsciiNamesAgreeWithTheirLowerCase)
{
    // The fixed seed gives the same names in each run, so a failure can be repeated.
    std::mt19937 random(20261218);
    // Few letters and lengths of 0 to 5 make equal pairs turn up often enough to test both
    // answers.
    const std::string letters = "aAbBzZ09._-/";
    const auto name = [&] {
        std::string text(random() % 6, ' ');
        for (char& c : text)
            c = letters[random() % letters.size()];
        return text;
    };
    for (int i = 0; i < 20000; ++i) {
        const std::string a = name(), b = name();
        ASSERT_EQ(core::SameNameWithoutCase(a, b), core::ToAsciiLower(a) == core::ToAsciiLower(b)) << a << " | " << b;
    }
}

TEST(CaseFolding, AFolderOfThisMachineKeepsCase)
{
    testfiles::TempFolder dir;
    testfiles::WriteFile(dir / "Index.html", "x");
    // FoldsCase takes a descriptor of the folder, and O_PATH is enough for it. The test needs a
    // temporary folder on a file system that keeps case.
    const int folder = ::open(dir.path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folder, 0);
    EXPECT_FALSE(core::FoldsCase(folder));
    ::close(folder);
}

}  // namespace
