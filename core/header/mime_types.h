#pragma once
// MIME types of the files a small web server sends.

#include <string>
#include <string_view>

namespace core {

// The MIME type for the extension of `path` (after the last dot of its last
// component, in any letter case): html, htm, php (text/html), css, js, mjs,
// json, svg, png, jpg, jpeg, gif, ico, webp, avif, pdf, woff, woff2, ttf, txt,
// xml, wasm, map; anything else, a missing extension included, is
// "application/octet-stream".
std::string_view MimeType(std::string_view path);

// The Content-Type a server sends for `path`: MimeType, with
// "; charset=utf-8" for the text types a web folder holds (text/html,
// text/css, text/javascript, text/plain, application/json, image/svg+xml),
// whose bytes a browser would otherwise decode by guessing.
std::string ContentType(std::string_view path);

}  // namespace core
