// MIME types by extension.

#include "core/header/mime_types.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

// Only what follows the last dot counts, so "app.js.map" is typed by "map", and a dot in a folder
// name is ignored after either kind of slash. The extension must match whole: "html5" does not
// pass for "html". Unlisted, empty and absent extensions all fall back to
// application/octet-stream.
TEST(MimeTypes, ByTheLastExtensionOfTheFileNameInAnyCase)
{
    const std::pair<const char*, const char*> cases[] = {
        {"index.html", "text/html"},
        {"A.HTM", "text/html"},
        {"css/site.css", "text/css"},
        {"js/jquery.min.js", "text/javascript"},
        {"m.mjs", "text/javascript"},
        {"d.json", "application/json"},
        {"i.svg", "image/svg+xml"},
        {"i.png", "image/png"},
        {"i.jpg", "image/jpeg"},
        {"i.JPEG", "image/jpeg"},
        {"i.gif", "image/gif"},
        {"favicon.ico", "image/vnd.microsoft.icon"},
        {"clip.MP4", "video/mp4"},
        {"notes.md", "text/markdown"},
        {"site.webmanifest", "application/manifest+json"},
        {"i.webp", "image/webp"},
        {"f.woff", "font/woff"},
        {"f.woff2", "font/woff2"},
        {"f.ttf", "font/ttf"},
        {"robots.txt", "text/plain"},
        {"s.xml", "application/xml"},
        {"a.wasm", "application/wasm"},
        {"app.js.map", "application/json"},
        {"i.avif", "image/avif"},
        {"doc\\manual.PDF", "application/pdf"},
        {"index.php", "text/html"},
        {"README", "application/octet-stream"},
        {"v1.2\\README", "application/octet-stream"},
        {"ver1.2/run", "application/octet-stream"},
        {"name.", "application/octet-stream"},
        {"archive.tar.gz", "application/octet-stream"},
        {"", "application/octet-stream"},
        {".htaccess", "application/octet-stream"},
        {"x.html5", "application/octet-stream"},
    };
    for (const auto& [path, type] : cases)
        EXPECT_EQ(core::MimeType(path), type) << path;
}

// The table is the system's own where it says so: Debian's media-types
// package (/etc/mime.types, installed by scripts/setup-deps).
TEST(MimeTypes, AgreeWithTheSystemsTable)
{
    std::ifstream file("/etc/mime.types");
    // A skip returns from the test here, so the comparison is reported as not run instead of
    // failing for every system row.
    if (!file)
        GTEST_SKIP() << "no /etc/mime.types on this system";
    std::map<std::string, std::string> system;
    for (std::string line; std::getline(file, line);) {
        std::istringstream words(line);
        std::string type, extension;
        // A blank line fails the extraction and is passed over like a comment line.
        if (!(words >> type) || type[0] == '#')
            continue;
        // A type may list several extensions or none. emplace keeps the first type seen when an
        // extension turns up again under another.
        while (words >> extension)
            system.emplace(extension, type);
    }
    for (const core::MimeTypeRow& row : core::MimeTypeRows()) {
        const auto found = system.find(std::string(row.extension));
        // The message in the else branch reads found->second, which is valid because it is
        // evaluated only when the check fails, that is, when an entry was found.
        if (row.fromSystemTable) {
            // This has to be an ASSERT: the next line dereferences the iterator, which must not be
            // the end.
            ASSERT_NE(found, system.end()) << row.extension;
            EXPECT_EQ(found->second, row.type) << row.extension;
        } else {
            // Ours only where the system has nothing for the extension.
            EXPECT_EQ(found, system.end()) << row.extension << " is " << found->second << " there";
        }
    }
}

}  // namespace
