// What a serving header tells a server about each file: ETag, Content-Type,
// Cache-Control, and the patterns that pick files and policies.

#include "core/header/cache_policy.h"
#include "core/header/etag.h"
#include "core/header/mime_types.h"
#include "core/header/path_glob.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>
#include <string>

namespace {

// The tag must depend on the bytes alone, so one fixed value is pinned and the others are checked
// against each other.
TEST(ETag, IsTheQuotedXxh3OfTheBytesTheSameOnEveryMachine)
{
    // XXH3-64 of no bytes, from the algorithm's published test values.
    EXPECT_EQ(core::ETag(""), "\"2d06800538d394c2\"");
    const std::string page = "<!DOCTYPE html><title>設定</title>";
    // The copy lies at another address, so a tag that depended on where the bytes are stored would
    // differ.
    EXPECT_EQ(core::ETag(page), core::ETag(std::string(page)));
    // A 64-bit value takes 16 hexadecimal digits, and the two quotes make 18.
    EXPECT_EQ(core::ETag(page).size(), 18u);

    // In pieces, as a streamed file arrives, and again after a reset.
    core::ETagHasher hasher;
    // The second round uses the same hasher, so anything Reset left over from the first would
    // change the tag.
    for (int round = 0; round < 2; ++round) {
        hasher.Reset();
        const auto* bytes = reinterpret_cast<const unsigned char*>(page.data());
        hasher.Update(bytes, 5);
        hasher.Update(bytes + 5, page.size() - 5);
        EXPECT_EQ(hasher.Tag(), core::ETag(page));
    }
}

TEST(ETag, ChangesWithAnyOneByte)
{
    // Seeded, so a failure repeats: every single-byte change of a buffer
    // gives a tag of its own.
    std::mt19937 random(21);
    std::string bytes(300, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random());
    // The set starts with the tag of the unchanged buffer. Inserting a tag that is already there
    // returns false, so a match with the original or with an earlier change fails the test.
    std::set<std::string> tags{core::ETag(bytes)};
    for (std::size_t i = 0; i < bytes.size(); i += 7) {
        std::string changed = bytes;
        // Flipping one bit always changes the byte. The bit moves with the position: byte 7 has
        // bit 7 flipped, byte 14 bit 6.
        changed[i] = static_cast<char>(changed[i] ^ (1 << (i % 8)));
        EXPECT_TRUE(tags.insert(core::ETag(changed)).second) << "byte " << i;
    }
    // An added zero byte must count, although the existing content may hold zeros too.
    EXPECT_NE(core::ETag(bytes), core::ETag(bytes + '\0'));
}

TEST(ContentType, TextTypesCarryTheirCharset)
{
    // The rows also fix how the type is found: the case of the extension does not matter, the last
    // extension decides for app.js.map, and a name without one gets the general binary type.
    const std::pair<const char*, const char*> cases[] = {
        {"index.html", "text/html; charset=utf-8"},
        {"a.HTM", "text/html; charset=utf-8"},
        {"css/site.css", "text/css; charset=utf-8"},
        {"m.mjs", "text/javascript; charset=utf-8"},
        {"d.json", "application/json; charset=utf-8"},
        {"i.svg", "image/svg+xml; charset=utf-8"},
        {"robots.txt", "text/plain; charset=utf-8"},
        {"app.js.map", "application/json; charset=utf-8"},
        {"i.png", "image/png"},
        {"f.woff2", "font/woff2"},
        {"s.xml", "application/xml"},
        {"README", "application/octet-stream"},
    };
    for (const auto& [path, type] : cases)
        EXPECT_EQ(core::ContentType(path), type) << path;
}

TEST(PathGlob, FnmatchWithinALevelAndDoubleStarAcrossLevels)
{
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"*.map", "a.map", true},
        {"*.map", "js/a.map", false},
        {"**/*.map", "a.map", true},
        {"**/*.map", "js/lib/a.map", true},
        {"js/**", "js/a.js", true},
        {"js/**", "js/lib/a.js", true},
        {"js/**", "jsx/a.js", false},
        {"js/**/x.js", "js/x.js", true},
        {"js/**/x.js", "js/a/b/x.js", true},
        {"js/**/x.js", "js/a/b/y.js", false},
        {"**", "any/depth/file", true},
        {"*", "a/b", false},
        {"?.css", "a.css", true},
        {"?.css", "ab.css", false},
        {"[a-c]*.png", "b1.png", true},
        {"[!a-c]*.png", "b1.png", false},
        {"*.html", ".hidden.html", true},
        {"a**b", "axb", true},  // not a whole level: two '*'
        {"a**b", "a/b", false},
        {"img/*", "img", false},
        {"", "", true},
        {"", "a", false},
    };
    for (const auto& [pattern, path, matches] : cases)
        EXPECT_EQ(core::PathGlobMatch(pattern, path), matches) << pattern << " " << path;
}

TEST(PathGlob, AnyBytesNeverCrash)
{
    // Patterns and paths of random bytes from a small alphabet full of the
    // pattern's own characters.
    std::mt19937 random(7);
    const std::string alphabet = "ab/*?[]!-\\.";
    const auto text = [&] {
        // Lengths run from 0 to 11, so empty patterns and empty paths come up too.
        std::string s(random() % 12, ' ');
        for (char& c : s)
            c = alphabet[random() % alphabet.size()];
        return s;
    };
    for (int i = 0; i < 5000; ++i) {
        const std::string pattern = text(), path = text();
        const bool matches = core::PathGlobMatch(pattern, path);
        // Only a pattern without these characters has an answer that is known in advance: it
        // matches just itself. The characters ], ! and - are ordinary outside a bracket. For other
        // patterns the call only has to return.
        if (pattern.find_first_of("*?[\\") == std::string::npos) {
            EXPECT_EQ(matches, pattern == path) << pattern << " " << path;
        }
    }
}

TEST(CacheControl, HashedNamesAreImmutableOthersAskAgainAndRulesWin)
{
    // The expected results mark a hash as a separate part of the file name with at least six
    // hexadecimal digits, letters and numerals mixed. So 3f9a1c counts, while 3f9a1 is too short,
    // abcdef has no numeral and 123456 no letter. A hash in a folder name does not count.
    const std::tuple<const char*, const char*> hashed[] = {
        {"app.3f9a1c.js", "hashed"},
        {"js/chunk-0e4f2a9b.css", "hashed"},
        {"main.a1b2c3d4e5f6a7b8.js", "hashed"},
        {"img/logo.5d41402abc4b.png", "hashed"},
        {"app.js", "plain"},
        {"jquery-3.7.1.min.js", "plain"},
        {"photo-20240101.jpg", "plain"},
        {"deadbeef.js", "plain"},  // the name itself
        {"app.abcdef.js", "plain"},
        {"app.123456.js", "plain"},
        {"app.3f9a1.js", "plain"},
        {"v1.2.3/app.js", "plain"},
        {"3f9a1c0d.d/app.js", "plain"},
    };
    // The kind is turned into a std::string because comparing two character pointers would compare
    // addresses, not text.
    for (const auto& [path, kind] : hashed)
        EXPECT_EQ(core::HasContentHash(path), std::string(kind) == "hashed") << path;

    // The second pattern is a subset of the first, so img/raw/a.png matches both and shows which
    // rule wins.
    const std::vector<core::CacheRule> rules{{"img/**", "max-age=600"}, {"img/raw/*", "no-store"}};
    // Without a matching rule, the name and the type decide together: a hashed script is
    // immutable, but a hashed HTML page is still revalidated. A matching rule overrides even a
    // hashed name.
    const std::tuple<const char*, const char*, std::string_view> cases[] = {
        {"app.3f9a1c.js", "text/javascript; charset=utf-8", core::kImmutable},
        {"app.js", "text/javascript; charset=utf-8", core::kRevalidate},
        {"index.3f9a1c.html", "text/html; charset=utf-8", core::kRevalidate},
        {"img/a.png", "image/png", "max-age=600"},
        {"img/raw/a.png", "image/png", "no-store"},  // the last rule that matches
        {"img/a.3f9a1c.png", "image/png", "max-age=600"},
    };
    for (const auto& [path, type, value] : cases)
        EXPECT_EQ(core::CacheControl(path, type, rules), value) << path;
}

}  // namespace
