// MIME types by extension.

#include "core/header/mime_types.h"

#include <gtest/gtest.h>

namespace {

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
        {"favicon.ico", "image/x-icon"},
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

}  // namespace
