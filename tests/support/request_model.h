#pragma once
// What a serving table's request functions must answer, written from HTTP's
// rules over plain strings rather than the generated C: the lookup of a
// decoded path, the choice of a variant by Accept-Encoding and the
// If-None-Match test. The property test and the fuzz target hold the
// generated functions to it.

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace requestmodel {

struct Variant {
    std::string path;
    std::string encoding;  // "br", "gzip" or "" for identity
    std::string etag;
    std::string location;  // a redirect's, else empty
};

struct Site {
    std::vector<Variant> variants;  // the table as generated, redirects included
    std::string urlPrefix;          // "" or "/ui"
    std::string fallback;           // the fallback page's URL path, or ""
};

// The model's view of a generated table (any NAME_entry).
template <typename Entry>
Site SiteOf(const Entry* entries, unsigned int count, std::string urlPrefix, std::string fallback)
{
    Site site{.variants = {}, .urlPrefix = std::move(urlPrefix), .fallback = std::move(fallback)};
    for (unsigned int i = 0; i < count; ++i) {
        const Entry& e = entries[i];
        site.variants.push_back({.path = e.path,
                                 .encoding = e.encoding != nullptr ? e.encoding : "",
                                 .etag = e.etag,
                                 .location = e.location != nullptr ? e.location : ""});
    }
    return site;
}

// What a lookup should give: a path of the table, or nothing.
using Found = std::optional<std::string>;

inline bool IsFile(const Site& site, std::string_view path)
{
    return std::any_of(site.variants.begin(), site.variants.end(),
                       [&](const Variant& v) { return v.path == path && v.location.empty(); });
}

// The path as RFC 3986 removes dot segments, doubled slashes dropped too:
// nothing when ".." climbs above the root, or when the path so far (and a
// folder's '/') would not fit in `room` bytes.
inline std::optional<std::string> Resolve(std::string_view path, std::size_t room)
{
    std::size_t length = 0;
    std::vector<std::string_view> kept;
    bool folder = false;
    for (std::size_t at = 1; at <= path.size();) {
        std::size_t slash = path.find('/', at);
        if (slash == std::string_view::npos)
            slash = path.size();
        const std::string_view segment = path.substr(at, slash - at);
        folder = segment.empty() || segment == "." || segment == "..";
        if (segment == "..") {
            if (kept.empty())
                return std::nullopt;
            length -= 1 + kept.back().size();
            kept.pop_back();
        } else if (!folder) {
            length += 1 + segment.size();
            if (length >= room)
                return std::nullopt;
            kept.push_back(segment);
        }
        at = slash + 1;
    }
    std::string resolved;
    for (const std::string_view segment : kept)
        resolved += "/" + std::string(segment);
    if (folder || kept.empty())
        resolved += '/';
    return resolved;
}

// NAME_find_n: the path ends at '?' or '#'; a NUL in it, a path that does not
// start with '/' or climbs above the root finds nothing. One that needs
// resolving is resolved in as many bytes as the table's longest path and two.
inline Found Find(const Site& site, std::string_view request)
{
    const std::string_view path = request.substr(0, request.find_first_of("?#"));
    if (path.empty() || path.front() != '/' || path.find('\0') != std::string_view::npos)
        return std::nullopt;
    std::size_t longest = 0;
    for (const Variant& v : site.variants)
        longest = std::max(longest, v.path.size());
    std::optional<std::string> resolved = Resolve(path, std::string::npos);
    if (resolved && *resolved != path)
        resolved = Resolve(path, longest + 2);
    if (!resolved)
        return std::nullopt;
    if (resolved->back() == '/') {
        if (IsFile(site, *resolved + "index.html"))
            return *resolved + "index.html";
    } else {
        if (IsFile(site, *resolved))
            return *resolved;
        if (IsFile(site, *resolved + "/index.html") || (*resolved == site.urlPrefix && !site.fallback.empty()))
            return *resolved;  // the redirect to the folder
    }
    const std::string_view last = std::string_view(*resolved).substr(resolved->rfind('/') + 1);
    if (!site.fallback.empty() && last.find('.') == std::string_view::npos
        && resolved->starts_with(site.urlPrefix + "/"))
        return site.fallback;
    return std::nullopt;
}

inline bool IsSpace(char c)
{
    return c == ' ' || c == '\t';
}

inline std::string_view Trim(std::string_view s)
{
    while (!s.empty() && IsSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

inline bool IsTokenChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
        || std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

inline std::string Lower(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    return out;
}

// An RFC 9110 qvalue in thousandths, or nothing when malformed.
inline std::optional<int> QValue(std::string_view text)
{
    if (text.empty() || (text[0] != '0' && text[0] != '1'))
        return std::nullopt;
    int q = (text[0] - '0') * 1000;
    if (text.size() == 1)
        return q;
    if (text[1] != '.' || text.size() > 5)
        return std::nullopt;
    int scale = 100;
    for (const char c : text.substr(2)) {
        if (c < '0' || c > '9' || (text[0] == '1' && c != '0'))
            return std::nullopt;
        q += (c - '0') * scale;
        scale /= 10;
    }
    return q;
}

// Accept-Encoding's elements: (coding in lower case, q), malformed ones left out.
inline std::vector<std::pair<std::string, int>> Codings(std::string_view value)
{
    std::vector<std::pair<std::string, int>> out;
    for (std::size_t at = 0; at <= value.size();) {
        std::size_t comma = value.find(',', at);
        if (comma == std::string_view::npos)
            comma = value.size();
        const std::string_view element = Trim(value.substr(at, comma - at));
        at = comma + 1;
        const std::size_t semicolon = element.find(';');
        const std::string_view coding = Trim(element.substr(0, semicolon));
        if (coding.empty() || !std::all_of(coding.begin(), coding.end(), IsTokenChar))
            continue;
        int q = 1000;
        if (semicolon != std::string_view::npos) {
            const std::string_view weight = Trim(element.substr(semicolon + 1));
            if (weight.size() < 2 || (weight[0] != 'q' && weight[0] != 'Q') || weight[1] != '=')
                continue;
            const std::optional<int> parsed = QValue(weight.substr(2));
            if (!parsed)
                continue;
            q = *parsed;
        }
        out.emplace_back(Lower(coding), q);
    }
    return out;
}

// The q of `coding` ("identity", "gzip", "br"): its first element, then the
// first "*"; -1 when neither is there.
inline int QOf(const std::vector<std::pair<std::string, int>>& codings, const std::string& coding)
{
    for (const auto& [name, q] : codings) {
        if (name == coding || (coding == "gzip" && name == "x-gzip"))
            return q;
    }
    for (const auto& [name, q] : codings) {
        if (name == "*")
            return q;
    }
    return -1;
}

// NAME_choose for the path's variants: the encoding sent, or nothing (406).
inline std::optional<std::string> Choose(const Site& site, const std::string& path, const char* acceptEncoding)
{
    static const char* const kServerOrder[] = {"br", "gzip", ""};
    std::vector<std::string> stored;
    for (const Variant& v : site.variants) {
        if (v.path == path)
            stored.push_back(v.encoding);
    }
    auto has = [&](const std::string& e) { return std::find(stored.begin(), stored.end(), e) != stored.end(); };
    if (acceptEncoding == nullptr) {
        if (has(""))
            return "";
        for (const char* e : kServerOrder) {
            if (has(e))
                return std::string(e);
        }
        return std::nullopt;
    }
    const auto codings = Codings(acceptEncoding);
    std::optional<std::string> best;
    double bestQ = 0;
    for (const char* e : kServerOrder) {
        if (!has(e))
            continue;
        const int q = QOf(codings, *e == '\0' ? "identity" : e);
        // Identity unnamed is acceptable, after anything named.
        const double weight = q >= 0 ? q : (*e == '\0' ? 0.5 : 0);
        if (weight > bestQ) {
            best = e;
            bestQ = weight;
        }
    }
    return best;
}

// NAME_etag_matches: "*" alone, or a list of (weak or strong) quoted tags,
// one of which is `etag`; a malformed element matches nothing.
inline bool ETagMatches(const std::string& etag, const char* ifNoneMatch)
{
    if (ifNoneMatch == nullptr)
        return false;
    const std::string_view value = ifNoneMatch;
    if (Trim(value) == "*")
        return true;
    if (Trim(value).starts_with("*"))
        return false;
    std::size_t at = 0;
    while (at < value.size()) {
        while (at < value.size() && (IsSpace(value[at]) || value[at] == ','))
            ++at;
        if (value.substr(at).starts_with("W/"))
            at += 2;
        std::size_t next = at;
        if (at < value.size() && value[at] == '"') {
            const std::size_t close = value.find('"', at + 1);
            if (close == std::string_view::npos)
                return false;
            const std::string_view tag = value.substr(at, close + 1 - at);
            next = close + 1;
            while (next < value.size() && IsSpace(value[next]))
                ++next;
            if ((next == value.size() || value[next] == ',') && tag == etag)
                return true;
        }
        const std::size_t comma = value.find(',', next);
        at = comma == std::string_view::npos ? value.size() : comma;
    }
    return false;
}

}  // namespace requestmodel
