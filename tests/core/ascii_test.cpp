#include "core/ascii.h"

#include <gtest/gtest.h>

#include <cctype>
#include <clocale>
#include <string>

namespace {

// Every byte, as char and as unsigned char, against the C library's classes
// in the C locale, which are ASCII's: a byte above 0x7F is in none and keeps
// its case whatever the type's sign.
TEST(Ascii, ClassesAndCaseAreTheCLocalesForEveryByte)
{
    ASSERT_STREQ(std::setlocale(LC_CTYPE, nullptr), "C");
    for (int v = 0; v < 256; ++v) {
        SCOPED_TRACE(v);
        const auto u = static_cast<unsigned char>(v);
        const auto c = static_cast<char>(u);
        const struct {
            bool ours;
            bool ourSigned;
            int c;
        } classes[] = {
            {core::IsAsciiDigit(u), core::IsAsciiDigit(c), std::isdigit(v)},
            {core::IsAsciiUpper(u), core::IsAsciiUpper(c), std::isupper(v)},
            {core::IsAsciiLower(u), core::IsAsciiLower(c), std::islower(v)},
            {core::IsAsciiAlpha(u), core::IsAsciiAlpha(c), std::isalpha(v)},
            {core::IsAsciiAlnum(u), core::IsAsciiAlnum(c), std::isalnum(v)},
            {core::IsAsciiHexDigit(u), core::IsAsciiHexDigit(c), std::isxdigit(v)},
            {core::IsAsciiPrint(u), core::IsAsciiPrint(c), std::isprint(v)},
        };
        for (const auto& row : classes) {
            EXPECT_EQ(row.ours, row.c != 0);
            EXPECT_EQ(row.ourSigned, row.c != 0);
        }
        EXPECT_EQ(core::ToAsciiLower(u), std::tolower(v));
        EXPECT_EQ(core::ToAsciiUpper(u), std::toupper(v));
        EXPECT_EQ(core::ToAsciiLower(c), static_cast<char>(std::tolower(v)));
        EXPECT_EQ(core::ToAsciiUpper(c), static_cast<char>(std::toupper(v)));
    }
}

TEST(Ascii, TextsChangeCaseAndCompareWithoutItByteForByte)
{
    EXPECT_EQ(core::ToAsciiLower(std::string("*.HTML \xC3\x89")), "*.html \xC3\x89");
    EXPECT_EQ(core::ToAsciiUpper(std::string("web_x2d_h")), "WEB_X2D_H");
    const struct {
        const char* a;
        const char* b;
        bool equal;
    } table[] = {
        {"Unregister", "UNREGISTER", true},
        {"unregister", "Unregister", true},
        {"Unregister", "Unregiste", false},
        {"", "", true},
        {"\xC3\x89", "\xC3\xA9", false},  // É and é: not ASCII, so not one letter
        {"a[", "A{", false},              // '[' and '{' are 0x20 apart but no letters
    };
    for (const auto& row : table) {
        SCOPED_TRACE(std::string(row.a) + " " + row.b);
        EXPECT_EQ(core::EqualsAsciiNoCase(row.a, row.b), row.equal);
    }
}

}  // namespace
