/*
 * Picks the Cache-Control value for a path. The caller's rules are asked first, then the MIME
 * type, and only then is the file name searched for a part that looks like a hash.
 */
#include "core/header/cache_policy.h"

#include "core/ascii.h"
#include "core/header/path_glob.h"
#include "core/path_rules.h"

#include <algorithm>

namespace core {

namespace {

constexpr std::size_t kMinHashDigits = 6;

bool IsHashPart(std::string_view part)
{
    const auto hexLetter = [](char c) { return IsAsciiHexDigit(c) && !IsAsciiDigit(c); };
    // "3f9a1c" passes; "20240101" has no letter, "facade" no digit, and "3f9a" is too short.
    return part.size() >= kMinHashDigits && std::all_of(part.begin(), part.end(), IsAsciiHexDigit<char>)
        && std::any_of(part.begin(), part.end(), IsAsciiDigit<char>)
        && std::any_of(part.begin(), part.end(), hexLetter);
}

}  // namespace

bool HasContentHash(std::string_view path)
{
    const std::string_view name = GetStem(GetFilePart(path, "/"));
    // The first part is the name the author chose, never the hash.
    std::size_t start = name.find_first_of(".-");
    while (start != std::string_view::npos) {
        const std::size_t end = name.find_first_of(".-", start + 1);
        // With no separator left, npos as the length takes the rest of the name: in "app.3f9a1c"
        // start is 3 and the part is "3f9a1c".
        if (IsHashPart(name.substr(start + 1, end == std::string_view::npos ? end : end - start - 1)))
            return true;
        start = end;
    }
    return false;
}

std::string_view CacheControl(std::string_view path, std::string_view mimeType, const std::vector<CacheRule>& rules)
{
    // Walking backwards makes the first match the last rule given. The result views that rule's
    // string, so `rules` must outlive it.
    for (auto rule = rules.rbegin(); rule != rules.rend(); ++rule) {
        if (PathGlobMatch(rule->pattern, path))
            return rule->value;
    }
    // A prefix test, so a type with parameters such as "text/html; charset=utf-8" counts too.
    if (mimeType.starts_with("text/html"))
        return kRevalidate;
    return HasContentHash(path) ? kImmutable : kRevalidate;
}

}  // namespace core
