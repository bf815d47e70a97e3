// Seeded random requests against web.h's table, each answer compared with
// the model of request_model.h: paths built of the segments and bytes the
// lookup treats apart, Accept-Encoding values of well-formed and malformed
// elements, If-None-Match lists ('$' is the variant's tag). The header comes
// from cli_serving_test.cpp with --gzip --identity --index files
// --url-prefix /ui --spa-fallback index.html; built with the sanitizers.

#include "web.h"

#include "request_model.h"

#include <cstdio>
#include <random>
#include <string>

namespace {

// The array is taken by reference so that N is deduced from it and the index stays within 0 to N -
// 1. A string repeated in a pool is drawn that much more often.
template <std::size_t N>
std::string Pick(std::mt19937& random, const char* const (&pool)[N])
{
    return pool[std::uniform_int_distribution<std::size_t>(0, N - 1)(random)];
}

// Up to `most` picks from `pool`, joined by a pick from `joints`.
template <std::size_t N, std::size_t M>
std::string Join(std::mt19937& random, const char* const (&pool)[N], const char* const (&joints)[M], int most)
{
    std::string out;
    const int n = std::uniform_int_distribution<int>(0, most)(random);
    // A joint goes before every pick but the first, so three picks carry two joints. With n at 0
    // the result is empty.
    for (int i = 0; i < n; ++i)
        out += (i > 0 ? Pick(random, joints) : "") + Pick(random, pool);
    return out;
}

}  // namespace

int main()
{
    static const char* const segments[] = {"ui", "docs", "css", "site.css", "index.html", ".", "..", "", "img",
                                           "logo.png", "settings", "wifi", ".well-known", "a b.txt", "x.y", "UI"};
    // Three of the four entries are a single slash, so about one joint in four is doubled.
    static const char* const slashes[] = {"/", "/", "/", "//"};
    static const char* const tails[] = {"", "", "", "/", "?v=1", "#top", "?a/../b"};
    static const char* const codings[] = {"gzip",        "br",           "identity",   "*",          "x-gzip",
                                          "GZIP",        "deflate",      "gzip;q=0.5", "gzip;q=0",   "identity;q=0",
                                          "*;q=0",       "br;q=1",       "gzip;q=1.0", "gzip;q=2",   "gzip;q=0.1234",
                                          "gzip;q=.5",   "gzip;Q=0.001", ";q=1",       "gzip deflate", "gzip ; q=0.7",
                                          "gzip;level=1", "identity;q=0.5", "*;q=0.3", "x-gzip;q=0", " gzip\t"};
    static const char* const commas[] = {", ", ",", " ,", ",,"};
    static const char* const tags[] = {"$", "W/$", "\"x\"", "*", " * ", "*x", "\"y,z\"", "W/\"x\"", "$x", "\"", "x"};
    // The prefix and the fallback page must agree with the options web.h was made with, or the
    // model answers for another site.
    const requestmodel::Site site = requestmodel::SiteOf(files, files_count, "/ui", "/ui/index.html");
    // The seed is fixed, but later requests also depend on earlier answers: a round that ends
    // early draws no If-None-Match list.
    std::mt19937 random(2024);
    int failures = 0;
    auto fail = [&](const char* what, const std::string& input) {
        if (++failures <= 20)
            std::printf("FAILED: %s: \"%s\"\n", what, input.c_str());
    };
    for (int round = 0; round < 200000; ++round) {
        // One path in sixteen has no leading slash. Segments "ui" and "docs" joined by "//" with
        // the tail "/" give "/ui//docs/".
        std::string path = (random() % 16 == 0 ? "" : "/") + Join(random, segments, slashes, 6) + Pick(random, tails);
        // The + 1 lets the NUL also land at the very end. Because of it the lookup below takes a
        // length, not a terminated string.
        if (random() % 8 == 0)
            path.insert(random() % (path.size() + 1), 1, '\0');
        const std::string accept = Join(random, codings, commas, 4);
        // Null stands for an absent header, which differs from the empty value Join can return.
        const char* acceptValue = random() % 6 == 0 ? nullptr : accept.c_str();
        const files_entry* found = files_find_n(path.data(), path.size());
        const requestmodel::Found expected = requestmodel::Find(site, path);
        // Presence is compared first, so neither side is dereferenced unless both hold a result.
        if (expected.has_value() != (found != nullptr) || (found != nullptr && *expected != found->path)) {
            fail("find", path);
            continue;
        }
        // An entry with a location is a redirect, so only its path is compared.
        if (found == nullptr || found->location != nullptr)
            continue;
        const files_entry* variant = files_choose(found, acceptValue);
        // An empty optional means no acceptable variant, while an empty string means a variant
        // whose encoding is null.
        const std::optional<std::string> encoding = requestmodel::Choose(site, found->path, acceptValue);
        if (encoding.has_value() != (variant != nullptr)
            || (variant != nullptr && *encoding != (variant->encoding != nullptr ? variant->encoding : ""))) {
            fail("choose", acceptValue != nullptr ? accept : "(none)");
            continue;
        }
        if (variant == nullptr)
            continue;
        std::string ifNoneMatch = Join(random, tags, commas, 3);
        // Each pass removes one '$', so the loop ends as long as the tag itself contains none.
        for (std::size_t at; (at = ifNoneMatch.find('$')) != std::string::npos;)
            ifNoneMatch.replace(at, 1, variant->etag);
        if (files_etag_matches(variant, ifNoneMatch.c_str()) != requestmodel::ETagMatches(variant->etag, ifNoneMatch.c_str()))
            fail("etag_matches", ifNoneMatch);
    }
    std::printf("%d requests differ from the model\n", failures);
    return failures == 0 ? 0 : 1;
}
