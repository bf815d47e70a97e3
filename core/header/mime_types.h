#pragma once
// MIME types of the files a small web server sends.

#include <string_view>

namespace core {

// The MIME type for the extension of `path` (after the last dot of its last
// component, in any letter case): html, htm, php (text/html), css, js, mjs,
// json, svg, png, jpg, jpeg, gif, ico, webp, avif, pdf, woff, woff2, ttf, txt,
// xml, wasm, map; anything else, a missing extension included, is
// "application/octet-stream".
std::string_view MimeType(std::string_view path);

}  // namespace core
