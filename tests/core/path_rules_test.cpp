#include "core/path_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

// The stored path; nothing when there is none.
std::optional<std::string> Stored(const core::StoredPath& stored)
{
    if (stored.refusal != core::StoredPath::Refusal::none)
        return std::nullopt;
    return stored.path;
}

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

// The folder and the last part of a path split it in two, with any set of
// separators; the stem drops the last extension unless a dot starts the name.
TEST(PathRules, SplitsTheLastPartOffAndItsExtension)
{
    const struct {
        const char* path;
        const char* separators;
        const char* dir;
        const char* file;
        const char* stem;
    } table[] = {
        {"/usr/bin/orvane", "/", "/usr/bin/", "orvane", "orvane"},
        {"/opt/orvane.d/orvane.bin", "/", "/opt/orvane.d/", "orvane.bin", "orvane"},
        {"app.3f9a1c.js", "/", "", "app.3f9a1c.js", "app.3f9a1c"},
        {"/tmp/.profile", "/", "/tmp/", ".profile", ".profile"},
        {"/tmp/a.", "/", "/tmp/", "a.", "a"},
        {"/tmp/", "/", "/tmp/", "", ""},
        {"", "/", "", "", ""},
        {"C:\\a/b\\c.h", "/\\", "C:\\a/b\\", "c.h", "c"},
        {"inc\\web.h", "\\", "inc\\", "web.h", "web"},
        {"inc/web.h", "\\", "", "inc/web.h", "inc/web"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.path);
        EXPECT_EQ(core::GetDirPart(row.path, row.separators), row.dir);
        EXPECT_EQ(core::GetFilePart(row.path, row.separators), row.file);
        EXPECT_EQ(core::GetStem(core::GetFilePart(row.path, row.separators)), row.stem);
    }
}

TEST(PathRules, ChosenPathsAreStoredRelativeToTheBaseFolderWithStepsUpWhereOutside)
{
    struct Case {
        const char* base;
        const char* path;
        std::optional<std::string> stored;
    } table[] = {
        // Inside: the bytes after the base folder, as they are.
        {"/tmp/proj/", "/tmp/proj/index.html", "index.html"},
        {"/tmp/proj/", "/tmp/proj/web/css/site.css", "web\\css\\site.css"},
        // Outside: one step up for each folder not shared.
        {"/tmp/proj/", "/tmp/outside/x.css", "..\\outside\\x.css"},
        {"/tmp/proj/", "/tmp/x.css", "..\\x.css"},
        {"/tmp/proj/", "/srv/www/a/b.js", "..\\..\\srv\\www\\a\\b.js"},
        {"/home/u/proj/web/", "/home/u/proj/inc/site.h", "..\\inc\\site.h"},
        // A sibling whose name has the same length, or starts the same.
        {"/tmp/proj/", "/tmp/prox/other.html", "..\\prox\\other.html"},
        {"/tmp/proj/", "/tmp/proj2/a.h", "..\\proj2\\a.h"},
        {"/tmp/proj/", "/tmp/pro/a.h", "..\\pro\\a.h"},
        // Names are compared byte for byte: letter case counts.
        {"/tmp/proj/", "/tmp/PROJ/a.h", "..\\PROJ\\a.h"},
        {"/tmp/\xe6\x97\xa5/", "/tmp/\xe6\x97\xa6/a.h", "..\\\xe6\x97\xa6\\a.h"},
        {"/", "/etc/a.h", "etc\\a.h"},
        {"/tmp/proj/", "//tmp//other//a.h", "..\\other\\a.h"},
        // The base folder itself or a parent names no file.
        {"/tmp/proj/", "/tmp/proj/", std::nullopt},
        {"/tmp/proj/", "/tmp/proj", std::nullopt},
        {"/tmp/proj/", "/tmp", std::nullopt},
        {"/tmp/proj/", "/", std::nullopt},
        {"/tmp/proj/", "", std::nullopt},
        {"/tmp/proj/", "a.h", std::nullopt},
        // No base folder: the whole path.
        {"", "/srv/a.h", "\\srv\\a.h"},
        {"", "", std::nullopt},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(std::string(c.base) + " " + c.path);
        EXPECT_EQ(Stored(core::ToStoredPath(c.base, c.path)), c.stored);
    }
}

// Random folder trees from a small alphabet, so that names share their
// starts and lengths: every stored path, appended to the base folder, names
// the chosen file again once its steps up are taken.
TEST(PathRules, StoredPathsLeadBackToTheChosenFile)
{
    std::mt19937 random(20);
    const std::vector<std::string> names = {"a", "b", "ab", "ba", "aa", "a.b", "\xe6\x97\xa5", "A"};
    auto folders = [&](std::size_t max) {
        std::vector<std::string> path(random() % (max + 1));
        for (auto& name : path)
            name = names[random() % names.size()];
        return path;
    };
    auto join = [](const std::vector<std::string>& path) {
        std::string joined;
        for (const auto& name : path)
            joined += "/" + name;
        return joined;
    };
    // Takes ".." steps back lexically: the base folder has no links in it.
    auto resolve = [](const std::string& fileName) {
        std::vector<std::string> path;
        std::size_t begin = 1;
        while (begin <= fileName.size()) {
            std::size_t end = std::min(fileName.find('/', begin), fileName.size());
            const std::string name = fileName.substr(begin, end - begin);
            if (name == "..")
                path.pop_back();
            else if (!name.empty())
                path.push_back(name);
            begin = end + 1;
        }
        return path;
    };
    for (int i = 0; i < 2000; ++i) {
        const std::vector<std::string> base = folders(4);
        std::vector<std::string> chosen = folders(4);
        chosen.push_back(names[random() % names.size()] + ".html");
        const std::string baseDir = join(base) + "/";
        SCOPED_TRACE(baseDir + " " + join(chosen));

        const auto stored = Stored(core::ToStoredPath(baseDir, join(chosen)));
        ASSERT_TRUE(stored.has_value());
        EXPECT_EQ(stored->find('/'), std::string::npos);
        EXPECT_EQ(resolve(core::ToFileName(baseDir, *stored)), chosen);
        // Inside the base folder nothing steps up.
        const bool inside = chosen.size() > base.size() && std::equal(base.begin(), base.end(), chosen.begin());
        EXPECT_EQ(stored->starts_with("..\\"), !inside);
    }
}

TEST(PathRules, StoredPathsUseBackslashesAndMapBackToFileNames)
{
    EXPECT_EQ(core::ToStoredPath("/opt/orvane/", "/opt/orvane/html/index.html").path, "html\\index.html");
    EXPECT_EQ(core::ToStoredPath("/opt/orvane/", "/opt/orvane/").refusal, core::StoredPath::Refusal::namesNoFile);
    // A backslash in a name would come back as a folder: such a name is refused,
    // one in the base folder's own name is not stored and does no harm.
    EXPECT_EQ(core::ToStoredPath("/opt/orvane/", "/opt/orvane/a\\b.css").refusal, core::StoredPath::Refusal::backslash);
    EXPECT_EQ(core::ToStoredPath("/opt/orvane/", "/opt/we\\ird/x.css").refusal, core::StoredPath::Refusal::backslash);
    EXPECT_EQ(core::ToStoredPath("/tmp/we\\ird/", "/tmp/we\\ird/x.css").path, "x.css");
    EXPECT_EQ(core::ToFileName("/opt/orvane/", "html\\index.html"), "/opt/orvane/html/index.html");
    EXPECT_EQ(core::ToFileName("", "a\\b.css"), "a/b.css");
    // Only the stored part is mapped: a backslash in the base folder's own name stays.
    EXPECT_EQ(core::ToFileName("/tmp/we\\ird/", "x.h"), "/tmp/we\\ird/x.h");
}

}  // namespace
