#include "core/path_rules.h"

#include <gtest/gtest.h>

namespace {

struct Derivation {
    const char* path;
    const char* dir;
    const char* name;
    const char* ext;
};

TEST(PathRules, DerivesDirNameAndExtension)
{
    const Derivation table[] = {
        {"C:\\tools\\conv.exe", "C:\\tools\\", "C:\\tools\\conv", "exe"},
        {"index.html", "", "index", "html"},
        {"html\\index.html", "html\\", "html\\index", "html"},
        {"js\\jquery.min.js", "js\\", "js\\jquery", "min.js"},
        {"ver1.2\\page.htm", "ver1.2\\", "ver1", "2\\page.htm"},
        {".htaccess", "", "hj", "htaccess"},
        {"README", "", "hj", "html"},
        {"name.", "", "name", ""},
        {"C:\\dir\\", "C:\\dir\\", "hj", "html"},
        {"", "", "hj", "html"},
        // A double-byte character whose second byte is 0x5C counts as a separator.
        {"C:\\a\\\x95\x5C", "C:\\a\\\x95\x5C", "hj", "html"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.path);
        EXPECT_EQ(core::GetDirPart(row.path), row.dir);
        EXPECT_EQ(core::GetNamePart(row.path), row.name);
        EXPECT_EQ(core::GetExtPart(row.path), row.ext);
    }
}

TEST(PathRules, RelativePathDropsBaseLengthWithoutComparing)
{
    struct Case {
        const char* base;
        const char* path;
        std::optional<std::string> expected;
    } table[] = {
        {"C:\\tools\\", "C:\\tools\\html\\index.html", "html\\index.html"},
        {"C:\\tools\\", "C:\\TOOLS\\web.h", "web.h"},
        {"C:\\tools\\", "D:\\web\\site.css", "te.css"},
        {"C:\\tools\\", "C:\\tools\\", std::nullopt},
        {"C:\\tools\\", "C:\\a.h", std::nullopt},
        {"", "a.h", "a.h"},
        {"", "", std::nullopt},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(core::GetRelativePath(c.base, c.path), c.expected);
    }
}

TEST(PathRules, StoredPathsUseBackslashesAndMapBackToFileNames)
{
    EXPECT_EQ(core::ToStoredPath("/opt/orvane/", "/opt/orvane/html/index.html"), "html\\index.html");
    EXPECT_EQ(core::ToStoredPath("/opt/orvane/", "/opt/orvane/"), std::nullopt);
    EXPECT_EQ(core::ToFileName("/opt/orvane/", "html\\index.html"), "/opt/orvane/html/index.html");
    EXPECT_EQ(core::ToFileName("", "a\\b.css"), "a/b.css");
    // Only the stored part is mapped: a backslash in the base folder's own name stays.
    EXPECT_EQ(core::ToFileName("/tmp/we\\ird/", "x.h"), "/tmp/we\\ird/x.h");
}

}  // namespace
