#pragma once
// MIME types of the files a small web server sends.

#include <span>
#include <string>
#include <string_view>

namespace core {

// One extension's type. `fromSystemTable` says the type is the one Debian's
// media-types package gives it in /etc/mime.types (a test holds the table to
// that); the few others are this program's own choice, with the reason.
struct MimeTypeRow {
    std::string_view extension;  // lower case, no dot
    std::string_view type;
    bool fromSystemTable = true;
};

// Every extension MimeType knows.
std::span<const MimeTypeRow> MimeTypeRows();

// The MIME type for the extension of `path` (after the last dot of its last
// component, in any letter case), from MimeTypeRows; anything else, a missing
// extension included, is "application/octet-stream".
std::string_view MimeType(std::string_view path);

// The Content-Type a server sends for `path`: MimeType, with
// "; charset=utf-8" for the text types a web folder holds (HTML, CSS,
// JavaScript, plain text, Markdown, JSON, a web app manifest, SVG), whose
// bytes a browser would otherwise decode by guessing.
std::string ContentType(std::string_view path);

}  // namespace core
