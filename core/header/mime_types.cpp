/*
 * Finds the media type of a file from its name alone; no file is opened. A path is cut to its last
 * component, then to what follows the last dot, lower-cased and looked up in one constant table.
 * ContentType builds on MimeType and adds a charset for a fixed set of types. Nothing here fails:
 * a name the table can't place falls back to "application/octet-stream".
 */
#include "core/header/mime_types.h"

#include "core/ascii.h"
#include "core/path_rules.h"

#include <algorithm>
#include <array>
#include <string>

namespace core {

namespace {

// Sorted by extension.
constexpr MimeTypeRow kTypes[] = {
    {.extension = "atom", .type = "application/atom+xml"},
    {.extension = "avif", .type = "image/avif"},
    {.extension = "bmp", .type = "image/bmp"},
    {.extension = "css", .type = "text/css"},
    {.extension = "eot", .type = "application/vnd.ms-fontobject"},
    {.extension = "gif", .type = "image/gif"},
    {.extension = "htm", .type = "text/html"},
    {.extension = "html", .type = "text/html"},
    {.extension = "ico", .type = "image/vnd.microsoft.icon"},
    {.extension = "jpeg", .type = "image/jpeg"},
    {.extension = "jpg", .type = "image/jpeg"},
    {.extension = "js", .type = "text/javascript"},
    {.extension = "json", .type = "application/json"},
    // A source map is JSON, and the system's table has no entry for it.
    {.extension = "map", .type = "application/json", .fromSystemTable = false},
    {.extension = "md", .type = "text/markdown"},
    {.extension = "mjs", .type = "text/javascript"},
    {.extension = "mp3", .type = "audio/mpeg"},
    {.extension = "mp4", .type = "video/mp4"},
    {.extension = "oga", .type = "audio/ogg"},
    {.extension = "ogg", .type = "audio/ogg"},
    {.extension = "ogv", .type = "video/ogg"},
    {.extension = "opus", .type = "audio/ogg"},
    {.extension = "pdf", .type = "application/pdf"},
    // A page of a PHP site: no small server runs PHP, so it is sent as the
    // HTML page it is meant to be.
    {.extension = "php", .type = "text/html", .fromSystemTable = false},
    {.extension = "png", .type = "image/png"},
    {.extension = "rss", .type = "application/x-rss+xml"},
    {.extension = "svg", .type = "image/svg+xml"},
    {.extension = "tif", .type = "image/tiff"},
    {.extension = "tiff", .type = "image/tiff"},
    {.extension = "ttf", .type = "font/ttf"},
    {.extension = "txt", .type = "text/plain"},
    {.extension = "wasm", .type = "application/wasm"},
    {.extension = "wav", .type = "audio/x-wav"},
    {.extension = "webm", .type = "video/webm"},
    {.extension = "webmanifest", .type = "application/manifest+json"},
    {.extension = "webp", .type = "image/webp"},
    {.extension = "woff", .type = "font/woff"},
    {.extension = "woff2", .type = "font/woff2"},
    {.extension = "xhtml", .type = "application/xhtml+xml"},
    {.extension = "xml", .type = "application/xml"},
    {.extension = "zip", .type = "application/zip"},
};

// Compared with the whole type string, so a type missing here, such as "application/xml", goes out
// without a charset.
constexpr std::array<std::string_view, 8> kUtf8Types{
    "text/html",        "text/css",         "text/javascript", "text/plain", "text/markdown",
    "application/json", "application/manifest+json", "image/svg+xml",
};

}  // namespace

std::span<const MimeTypeRow> MimeTypeRows()
{
    // The rows have static storage, so the span stays valid for the whole run.
    return kTypes;
}

std::string_view MimeType(std::string_view path)
{
    // Cutting the folders off first keeps their dots out: "v1.2/readme" has no extension.
    const std::string_view name = GetFilePart(path, "/\\");
    // The last dot counts, so "a.min.js" gives "js", and a file named just ".css" gives "css". A
    // name ending in a dot gives an empty extension, which equals no row.
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos)
        return "application/octet-stream";
    // The rows are lower case and compared exactly, so "INDEX.HTML" is found only through this
    // step.
    const std::string ext = ToAsciiLower(name.substr(dot + 1));
    const auto* found = std::find_if(std::begin(kTypes), std::end(kTypes),
                                     [&](const MimeTypeRow& row) { return row.extension == ext; });
    // Both results view string literals, so they outlive `path` and `ext`.
    return found == std::end(kTypes) ? "application/octet-stream" : found->type;
}

std::string ContentType(std::string_view path)
{
    const std::string_view type = MimeType(path);
    if (std::find(kUtf8Types.begin(), kUtf8Types.end(), type) == kUtf8Types.end())
        return std::string(type);
    return std::string(type) + "; charset=utf-8";
}

}  // namespace core
