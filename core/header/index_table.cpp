#include "core/header/index_table.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <tuple>

namespace core {

namespace {

// The names the table declares, by what follows the table's name. The
// inline marker is shared by every table and defined once.
constexpr std::array<std::string_view, 8> kSuffixes{"",      "_entry",        "_count",   "_order",
                                                    "_find", "_etag_matches", "_accepts", "_choose"};
constexpr std::string_view kInlineMacro = "ORVANE_INLINE";

// A C string literal holding `text`. An octal escape always has three digits,
// so a digit after it never joins it; '?' is escaped against trigraphs, '"'
// and '\\' by a backslash.
std::string Literal(std::string_view text)
{
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte >= 0x20 && byte < 0x7f && c != '?') {
            out += c;
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\%03o", byte);
            out += escaped;
        }
    }
    return out + '"';
}

// `text` with every "NAME" replaced by `name`.
std::string Named(std::string_view text, std::string_view name)
{
    std::string out;
    for (std::size_t at = 0;;) {
        const std::size_t found = text.find("NAME", at);
        out += text.substr(at, found - at);
        if (found == std::string_view::npos)
            return out;
        out += name;
        at = found + 4;
    }
}

// C89 has no inline; GCC, Clang and MSVC take their own spelling in every
// mode, and an inline function that goes unused draws no warning.
constexpr std::string_view kInlineDefinition = R"(
#ifndef ORVANE_INLINE
#if defined(__cplusplus) || (defined(__STDC_VERSION__) && __STDC_VERSION__ >= 199901L)
#define ORVANE_INLINE inline
#elif defined(__GNUC__) || defined(_MSC_VER)
#define ORVANE_INLINE __inline
#else
#define ORVANE_INLINE
#endif
#endif
)";

constexpr std::string_view kEntry = R"(
struct NAME_entry {
    const char *path;              /* the URL path */
    const unsigned char *data;     /* the bytes to send */
    unsigned int length;           /* Content-Length */
    const char *mime_type;         /* Content-Type */
    int gzipped;                   /* encoding is "gzip" */
    const char *etag;              /* ETag, quotes included */
    unsigned int identity_length;  /* the length before compression */
    const char *encoding;          /* Content-Encoding: "br", "gzip" or 0 */
    const char *cache_control;     /* Cache-Control */
};

static const struct NAME_entry NAME[] = {
)";

// Bytes compare as unsigned values (& 0xff), the order the table is sorted
// in whatever the signedness of char.
constexpr std::string_view kOrder = R"(
/* Orders a request path (its first n bytes, then tail) against an entry's
   path: below 0, 0 or above 0. */
static ORVANE_INLINE int NAME_order(const char *path, unsigned long n, const char *tail, const char *entry)
{
    for (;; ++entry) {
        int c;
        if (n > 0) {
            c = *path++ & 0xff;
            --n;
        } else if (*tail != '\0') {
            c = *tail++ & 0xff;
        } else {
            return -(*entry & 0xff);
        }
        if (c != (*entry & 0xff))
            return c - (*entry & 0xff);
    }
}

/* The entry of a request's path, or 0. A query or fragment is ignored, a
   path ending in '/' finds that folder's index.html. Of a path stored in
   several encodings it gives the first: pass it to NAME_choose. */
static ORVANE_INLINE const struct NAME_entry *NAME_find(const char *path)
{
    unsigned long n = 0;
    unsigned int low = 0, high = NAME_count;
    int dotted = 0;
    const char *tail;
    if (path == 0)
        return 0;
    for (; path[n] != '\0' && path[n] != '?' && path[n] != '#'; ++n) {
        if (path[n] == '/')
            dotted = 0;
        else if (path[n] == '.')
            dotted = 1;
    }
    tail = n > 0 && path[n - 1] == '/' ? "index.html" : "";
    while (low < high) {
        unsigned int middle = low + (high - low) / 2;
        if (NAME_order(path, n, tail, NAME[middle].path) > 0)
            low = middle + 1;
        else
            high = middle;
    }
    if (low < NAME_count && NAME_order(path, n, tail, NAME[low].path) == 0)
        return &NAME[low];
)";

constexpr std::string_view kMatchers = R"(    (void)dotted;
    return 0;
}

/* Whether an If-None-Match value names the entry's ETag, so that the answer
   is 304: "*", or a list of tags, weak (W/) ones compared as strong. */
static ORVANE_INLINE int NAME_etag_matches(const struct NAME_entry *entry, const char *if_none_match)
{
    const char *p = if_none_match;
    if (entry == 0 || p == 0)
        return 0;
    for (;;) {
        const char *start, *tag;
        while (*p == ' ' || *p == '\t' || *p == ',')
            ++p;
        if (*p == '\0')
            return 0;
        if (*p == '*')
            return 1;
        if (p[0] == 'W' && p[1] == '/')
            p += 2;
        start = p;
        if (*p == '"') {
            for (++p; *p != '\0' && *p != '"'; ++p) {
            }
            if (*p == '"')
                ++p;
        } else {
            while (*p != '\0' && *p != ',')
                ++p;
        }
        for (tag = entry->etag; *tag != '\0' && start != p && *tag == *start; ++tag)
            ++start;
        if (*tag == '\0' && start == p)
            return 1;
    }
}

/* The q-value (0 to 1000) an Accept-Encoding value gives the lower-case
   coding: its own, else that of "*", else -1 when it names neither. */
static ORVANE_INLINE int NAME_accepts(const char *accept, const char *coding)
{
    int star = -1;
    while (*accept != '\0') {
        const char *start, *end, *c = coding;
        int q = 1000;
        while (*accept == ' ' || *accept == '\t' || *accept == ',')
            ++accept;
        start = accept;
        while (*accept != '\0' && *accept != ',' && *accept != ';' && *accept != ' ' && *accept != '\t')
            ++accept;
        end = accept;
        while (*accept != '\0' && *accept != ',') {
            if (*accept == ';') {
                ++accept;
                while (*accept == ' ' || *accept == '\t')
                    ++accept;
                if ((*accept == 'q' || *accept == 'Q') && accept[1] == '=') {
                    int scale = 1000;
                    accept += 2;
                    q = 0;
                    if (*accept >= '0' && *accept <= '9')
                        q = (*accept++ - '0') * 1000;
                    if (*accept == '.') {
                        for (++accept; *accept >= '0' && *accept <= '9'; ++accept) {
                            scale /= 10;
                            q += (*accept - '0') * scale;
                        }
                    }
                }
            } else {
                ++accept;
            }
        }
        if (q > 1000)
            q = 1000;
        if (end - start == 1 && *start == '*') {
            star = q;
            continue;
        }
        while (start != end && *c != '\0' && (*start | 0x20) == *c) {
            ++start;
            ++c;
        }
        if (start == end && *c == '\0')
            return q;
    }
    return star;
}

/* The variant of the entry's path (the entry NAME_find gave and those after
   it) to send for an Accept-Encoding value, or 0 when the client takes none
   of them: answer 406. The server's order is br, gzip, identity; a null
   value (no such header) takes identity alone, and identity is refused only
   by "identity;q=0" or by "*;q=0" without naming identity. */
static ORVANE_INLINE const struct NAME_entry *NAME_choose(const struct NAME_entry *entry, const char *accept_encoding)
{
    const struct NAME_entry *variant;
    unsigned long n = 0;
    if (entry == 0)
        return 0;
    while (entry->path[n] != '\0')
        ++n;
    for (variant = entry; variant != NAME + NAME_count && NAME_order(entry->path, n, "", variant->path) == 0; ++variant) {
        int q;
        if (variant->encoding == 0)
            q = accept_encoding == 0 ? 1000 : NAME_accepts(accept_encoding, "identity");
        else
            q = accept_encoding == 0 ? 0 : NAME_accepts(accept_encoding, variant->encoding);
        if (q > 0 || (q < 0 && variant->encoding == 0))
            return variant;
    }
    return 0;
}
)";

std::string Unsigned(std::uint64_t value)
{
    return std::to_string(value) + "u";
}

std::string NullOrLiteral(std::string_view text)
{
    return text.empty() ? "0" : Literal(text);
}

auto SortKey(const IndexEntry& e)
{
    return std::tie(e.urlPath, e.encoding);
}

}  // namespace

std::string_view EncodingName(Encoding encoding)
{
    switch (encoding) {
    case Encoding::brotli: return "br";
    case Encoding::gzip: return "gzip";
    case Encoding::identity: break;
    }
    return {};
}

std::string UrlPath(std::string_view stored)
{
    std::string path = "/";
    for (const char c : stored)
        path += c == '\\' ? '/' : c;
    return path;
}

bool HasEntry(const std::vector<IndexEntry>& entries, std::string_view urlPath)
{
    return std::any_of(entries.begin(), entries.end(), [&](const IndexEntry& e) { return e.urlPath == urlPath; });
}

std::string IndexTable(std::string_view name, std::vector<IndexEntry> entries, const IndexLookup& lookup)
{
    // std::string compares its bytes as unsigned char, as NAME_order does.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const IndexEntry& a, const IndexEntry& b) { return SortKey(a) < SortKey(b); });
    std::string text(kInlineDefinition);
    text += Named(kEntry, name);
    for (const IndexEntry& e : entries) {
        text += "    {" + Literal(e.urlPath) + ", " + e.identifier + ", " + Unsigned(e.length) + ", "
            + Literal(e.mimeType) + ", " + (e.encoding == Encoding::gzip ? "1" : "0") + ",\n     " + Literal(e.etag)
            + ", " + Unsigned(e.identityLength) + ", " + NullOrLiteral(EncodingName(e.encoding)) + ", "
            + Literal(e.cacheControl) + "},\n";
    }
    // C allows no empty initializer list; the count keeps this entry out of reach.
    if (entries.empty())
        text += "    {0, 0, 0, 0, 0, 0, 0, 0, 0}\n";
    text += "};\nstatic const unsigned int " + std::string(name) + "_count = " + std::to_string(entries.size()) + ";\n";
    text += Named(kOrder, name);
    if (lookup.spaFallback) {
        const auto first = std::find_if(entries.begin(), entries.end(),
                                        [&](const IndexEntry& e) { return e.urlPath == *lookup.spaFallback; });
        if (first == entries.end())
            return {};
        const std::string under = lookup.urlPrefix + "/";
        text += "    /* A route of the application, not a file: its page. */\n"
                "    if (!dotted && n >= "
            + std::to_string(under.size()) + " && " + std::string(name) + "_order(path, " + std::to_string(under.size())
            + ", \"\", " + Literal(under)
            + ") == 0)\n"
              "        return &"
            + std::string(name) + "[" + std::to_string(first - entries.begin()) + "];\n";
    }
    text += Named(kMatchers, name);
    return text;
}

std::vector<std::string> IndexIdentifiers(std::string_view name)
{
    std::vector<std::string> names;
    for (const std::string_view suffix : kSuffixes)
        names.push_back(std::string(name) + std::string(suffix));
    names.emplace_back(kInlineMacro);
    return names;
}

std::string VariantIdentifier(std::string_view identifier, Encoding encoding)
{
    switch (encoding) {
    case Encoding::brotli: return std::string(identifier) + "_br";
    case Encoding::identity: return std::string(identifier) + "_identity";
    case Encoding::gzip: break;
    }
    return std::string(identifier);
}

}  // namespace core
