/*
 * Pins down how names derived from an output path and a source path are spelled, and how a name is
 * judged. The two paths together give an exact name, which may hold bytes C does not allow, and a
 * C name, in which such bytes are respelled. The other tests classify a single name, list the
 * bytes that spoil one and derive an include guard. They walk tables of inputs and expected
 * results, share no state and can run in any order.
 */
#include "core/header/identifiers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using core::IdentifierFlaw;
using Origin = core::IdentifierFlawOrigin;

TEST(Identifiers, ExactIdentifierKeepsEveryByteAndCIdentifierSpellsThem)
{
    const struct {
        const char* output;
        const char* source;
        // Both paths are cut at their first dot, so "app.min.js" gives "app" and "min.js", joined
        // as "app_min.js" with the later dot kept. "hj" stands in when no dot is found or nothing
        // precedes it, as in "..\\out\\web.h", and "html" for an absent extension.
        const char* exact;
        // A run of unusable bytes becomes one "x" with two hex digits for each byte, set off by
        // underscores: " -b" turns into "_x202D_b". Backslashes and dots become underscores,
        // repeated underscores shrink to one and outer ones are dropped. A leading digit gets an
        // "h" in front.
        const char* c;
    } table[] = {
        {"web.h", "index.html", "web_index_html", "web_index_html"},
        {"inc\\web.h", "web\\js\\app.min.js", "inc\\web_web\\js\\app_min.js", "inc_web_web_js_app_min_js"},
        {"web.h", "my-page.html", "web_my-page_html", "web_my_x2D_page_html"},
        {"web.h", "sp ace.js", "web_sp ace_js", "web_sp_x20_ace_js"},
        {"web.h", "a -b.js", "web_a -b_js", "web_a_x202D_b_js"},
        {"1.h", "a.css", "1_a_css", "h1_a_css"},
        // Without an extension a file is named from its own name, folders kept.
        {"web.h", "README", "web_hj_html", "web_README"},
        {"web.h", "docs\\LICENSE", "web_hj_html", "web_docs_LICENSE"},
        {"web.h", ".htaccess", "web_hj_htaccess", "web_hj_htaccess"},
        {"web", "a.css", "hj_a_css", "web_a_css"},
        {"..\\out\\web.h", "a.css", "hj_a_css", "hj_a_css"},
        // UTF-8 bytes are spelled by value, so two names of one length differ.
        {"web.h", "\xE3\x81\x82.css", "web_\xE3\x81\x82_css", "web_xE38182_css"},
        {"web.h", "\xE6\x97\xA5.html", "web_\xE6\x97\xA5_html", "web_xE697A5_html"},
        // Never "__" (reserved in C++), never '_' at either end.
        {"web.h", "a__b.js", "web_a__b_js", "web_a_b_js"},
        {"_web_.h", "x_.js_", "_web__x__js_", "web_x_js"},
        {"web.h", "css\\.hidden", "web_css\\_hidden", "web_css_hidden"},
        {"-.h", "-", "-_hj_html", "x2D_x2D"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.exact);
        EXPECT_EQ(core::ExactIdentifier(row.output, row.source), row.exact);
        EXPECT_EQ(core::CIdentifier(row.output, row.source), row.c);
    }
}

// A name that fits several kinds gets one answer: "_Bool", a C keyword, counts as reserved, while
// "static_assert" counts as a keyword although C's assert.h has also defined it as a macro.
TEST(Identifiers, CNameFlawsAreKeywordsReservedPredefinedAndLibraryNames)
{
    using core::CNameFlaw;
    const std::pair<const char*, CNameFlaw> table[] = {
        {"web_files", CNameFlaw::none},
        {"files", CNameFlaw::none},
        {"", CNameFlaw::notIdentifier},
        {"9x", CNameFlaw::notIdentifier},
        {"web-files", CNameFlaw::notIdentifier},
        {"caf\xC3\xA9", CNameFlaw::notIdentifier},
        {"int", CNameFlaw::keyword},
        {"class", CNameFlaw::keyword},
        {"static_assert", CNameFlaw::keyword},
        {"char8_t", CNameFlaw::keyword},
        {"typeof_unqual", CNameFlaw::keyword},
        {"and_eq", CNameFlaw::keyword},
        {"co_await", CNameFlaw::keyword},
        {"Int", CNameFlaw::none},
        {"_x", CNameFlaw::reserved},
        {"_X", CNameFlaw::reserved},
        {"a__b", CNameFlaw::reserved},
        {"_Bool", CNameFlaw::reserved},
        {"main", CNameFlaw::predefined},
        {"linux", CNameFlaw::predefined},
        // Of the libraries' headers: C, POSIX, C++, newlib, avr-libc.
        {"size_t", CNameFlaw::library},
        {"EOF", CNameFlaw::library},
        {"errno", CNameFlaw::library},
        {"index", CNameFlaw::library},
        {"sched_yield", CNameFlaw::library},
        {"SIZE_MAX", CNameFlaw::library},
        {"max_align_t", CNameFlaw::library},
        {"std", CNameFlaw::library},
        {"PROGMEM", CNameFlaw::library},
        // The list's first and last, and around them.
        {"ABDAY_1", CNameFlaw::library},
        {"ABDAY", CNameFlaw::none},
        {"ynf", CNameFlaw::library},
        {"ynfz", CNameFlaw::none},
        {"zz", CNameFlaw::none},
        {"size_t_x", CNameFlaw::none},
        {"Time", CNameFlaw::none},
    };
    for (const auto& [name, flaw] : table)
        EXPECT_EQ(core::CNameFlawOf(name), flaw) << name;
}

TEST(Identifiers, FlawsNameEachByteOnceWithItsOrigin)
{
    const struct {
        const char* raw;
        // Compared in order of first appearance: the backslash occurs three times before the dot
        // but is listed once.
        std::vector<IdentifierFlaw> flaws;
    } table[] = {
        {"web_index_html", {}},
        {"inc\\web_web\\js\\app_min.js", {{'\\', Origin::folderSeparator}, {'.', Origin::dot}}},
        {"web_my-page_html", {{'-', Origin::dash}}},
        {"web_sp ace_js", {{' ', Origin::space}}},
        {"1_a_css", {{'1', Origin::leadingDigit}}},
        {"web_\xE3\x81_css", {{'\xE3', Origin::other}, {'\x81', Origin::other}}},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.raw);
        EXPECT_EQ(core::IdentifierFlaws(row.raw), row.flaws);
    }
}

// Folders are dropped but the extension stays, and letters are raised to upper case, including the
// added "h": "1.h" gives "H1_H".
TEST(Identifiers, IncludeGuardComesFromTheHeadersFileName)
{
    const struct {
        const char* output;
        const char* guard;
    } table[] = {
        {"web.h", "WEB_H"}, {"inc\\web.h", "WEB_H"}, {"my-res.min.hpp", "MY_X2D_RES_MIN_HPP"},
        {"1.h", "H1_H"},    {"web", "WEB"},          {"\xE3\x81\x82.h", "XE38182_H"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.output);
        EXPECT_EQ(core::IncludeGuard(row.output), row.guard);
    }
}

}  // namespace
