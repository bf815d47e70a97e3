#pragma once
// The Cache-Control value a server sends with each file.

#include <string>
#include <string_view>
#include <vector>

namespace core {

// What a browser may keep without asking again: nothing for a name that
// stays the same when its content changes, a year for one that changes.
inline constexpr std::string_view kRevalidate = "no-cache";
inline constexpr std::string_view kImmutable = "public, max-age=31536000, immutable";

// Whether the file name in `path` carries a content hash, as bundlers write
// them ("app.3f9a1c.js", "chunk-0e4f2a9b.css"): a part after a '.' or '-' of
// the name without its extension that holds at least 6 hex digits, letters
// and digits both. Dates and version numbers ("v1.2.3", "20240101") do not.
bool HasContentHash(std::string_view path);

struct CacheRule {
    std::string pattern;  // a PathGlobMatch pattern
    std::string value;

    bool operator==(const CacheRule&) const = default;
};

// The Cache-Control of `path` ('/' separators, no leading '/'): the value of
// the last rule whose pattern matches it, else kImmutable for a name with a
// content hash, else kRevalidate. HTML is never immutable: its name is what
// a user types.
std::string_view CacheControl(std::string_view path, std::string_view mimeType, const std::vector<CacheRule>& rules);

}  // namespace core
