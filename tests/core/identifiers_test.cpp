#include "core/header/identifiers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using core::IdentifierFlaw;
using Origin = core::IdentifierFlawOrigin;

TEST(Identifiers, ExactIdentifierKeepsEveryByteAndCIdentifierReplacesThem)
{
    const struct {
        const char* output;
        const char* source;
        const char* exact;
        const char* c;
    } table[] = {
        {"web.h", "index.html", "web_index_html", "web_index_html"},
        {"inc\\web.h", "web\\js\\app.min.js", "inc\\web_web\\js\\app_min.js", "inc_web_web_js_app_min_js"},
        {"web.h", "my-page.html", "web_my-page_html", "web_my_page_html"},
        {"web.h", "sp ace.js", "web_sp ace_js", "web_sp_ace_js"},
        {"1.h", "a.css", "1_a_css", "_1_a_css"},
        {"web.h", "README", "web_hj_html", "web_hj_html"},
        // UTF-8 bytes each become one '_'.
        {"web.h", "\xE3\x81\x82.css", "web_\xE3\x81\x82_css", "web_____css"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.exact);
        const std::string exact = core::ExactIdentifier(row.output, row.source);
        EXPECT_EQ(exact, row.exact);
        EXPECT_EQ(core::ToCIdentifier(exact), row.c);
    }
    EXPECT_EQ(core::ToCIdentifier(""), "");
}

TEST(Identifiers, FlawsNameEachByteOnceWithItsOrigin)
{
    const struct {
        const char* raw;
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

TEST(Identifiers, IncludeGuardComesFromTheHeadersFileName)
{
    const struct {
        const char* output;
        const char* guard;
    } table[] = {
        {"web.h", "WEB_H"},
        {"inc\\web.h", "WEB_H"},
        {"my-res.min.hpp", "MY_RES_MIN_HPP"},
        {"1.h", "_1_H"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.output);
        EXPECT_EQ(core::IncludeGuard(row.output), row.guard);
    }
}

}  // namespace
