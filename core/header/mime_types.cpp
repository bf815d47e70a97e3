#include "core/header/mime_types.h"

#include "core/ascii.h"
#include "core/path_rules.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

namespace core {

namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 23> kTypes{{
    {"avif", "image/avif"},
    {"css", "text/css"},
    {"gif", "image/gif"},
    {"htm", "text/html"},
    {"html", "text/html"},
    {"ico", "image/x-icon"},
    {"jpeg", "image/jpeg"},
    {"jpg", "image/jpeg"},
    {"js", "text/javascript"},
    {"json", "application/json"},
    {"map", "application/json"},
    {"mjs", "text/javascript"},
    {"pdf", "application/pdf"},
    // A page of a PHP site: no small server runs PHP, so it is sent as the
    // HTML page it is meant to be.
    {"php", "text/html"},
    {"png", "image/png"},
    {"svg", "image/svg+xml"},
    {"ttf", "font/ttf"},
    {"txt", "text/plain"},
    {"wasm", "application/wasm"},
    {"webp", "image/webp"},
    {"woff", "font/woff"},
    {"woff2", "font/woff2"},
    {"xml", "application/xml"},
}};

constexpr std::array<std::string_view, 6> kUtf8Types{
    "text/html", "text/css", "text/javascript", "text/plain", "application/json", "image/svg+xml",
};

}  // namespace

std::string_view MimeType(std::string_view path)
{
    const std::string_view name = GetFilePart(path, "/\\");
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos)
        return "application/octet-stream";
    const std::string ext = ToAsciiLower(name.substr(dot + 1));
    const auto found = std::find_if(kTypes.begin(), kTypes.end(), [&](const auto& t) { return t.first == ext; });
    return found == kTypes.end() ? "application/octet-stream" : found->second;
}

std::string ContentType(std::string_view path)
{
    const std::string_view type = MimeType(path);
    if (std::find(kUtf8Types.begin(), kUtf8Types.end(), type) == kUtf8Types.end())
        return std::string(type);
    return std::string(type) + "; charset=utf-8";
}

}  // namespace core
