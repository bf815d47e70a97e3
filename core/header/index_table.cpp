/*
 * Builds the C text of a URL lookup table by filling text templates with the table's name and
 * writing one row for each entry. IndexTable adds the redirects, sorts, and then joins the pieces
 * in order: macros, struct, rows, count, search functions, an optional fallback, and the matching
 * functions. ExternalIndexTable calls IndexTable and cuts its result apart by searching for exact
 * wording, so templates and searches have to change together. The generated search depends on the
 * sort order made here. IndexAccessors gives a separate piece of C++ text that reads the same
 * struct.
 */
#include "core/header/index_table.h"

#include "core/ascii.h"
#include "core/header/c_form.h"
#include "core/header/header_plan.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <tuple>
#include <utility>

namespace core {

namespace {

// `text` with every "NAME" replaced by `name`.
std::string Named(std::string_view text, std::string_view name)
{
    std::string out;
    for (std::size_t at = 0;;) {
        // The search goes on after the placeholder in `text`, not in the result, so a table called
        // "MY_NAME" causes no endless loop. With the name web, "struct NAME_entry" gives "struct
        // web_entry".
        const std::size_t found = text.find("NAME", at);
        // When nothing more is found, npos minus `at` is a huge count, which substr cuts to the
        // rest of the text.
        out += text.substr(at, found - at);
        if (found == std::string_view::npos)
            return out;
        out += name;
        at = found + 4;
    }
}

// C89 has no inline; GCC, Clang and MSVC take their own spelling in every
// mode, and an inline function that goes unused draws no warning. C++
// compilers may warn about a 0 as a pointer, which C++98 has no other
// spelling for but GCC's and Clang's own.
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
#ifndef ORVANE_NULL
#if defined(__cplusplus) && __cplusplus >= 201103L
#define ORVANE_NULL nullptr
#elif defined(__cplusplus) && defined(__GNUC__)
#define ORVANE_NULL __null
#else
#define ORVANE_NULL 0
#endif
#endif
)";

// The members stand in the order in which IndexTable writes a row's values, so a member added or
// moved here needs the same change there and a higher kIndexFormatVersion. LENGTH is replaced
// before NAME, by what LengthType gives for the largest length.
constexpr std::string_view kEntry = R"(
struct NAME_entry {
    const char *path;              /* the URL path */
    const unsigned char *data;     /* the bytes to send */
    LENGTH length;                 /* Content-Length */
    const char *mime_type;         /* Content-Type */
    int gzipped;                   /* encoding is "gzip" */
    const char *etag;              /* ETag, quotes included */
    LENGTH identity_length;        /* the length before compression */
    const char *encoding;          /* Content-Encoding: "br", "gzip" or null */
    const char *cache_control;     /* Cache-Control */
    const char *location;          /* a folder asked for without its '/': 301 to this path; else null */
};
)";

// ExternalIndexTable searches for this line with the names filled in. A change of its wording or
// spacing must be made there too, or the split comes back empty.
constexpr std::string_view kTableStart = R"(
static const struct NAME_entry NAME[] = {
)";

// Bytes compare as unsigned values (& 0xff), the order the table is sorted
// in whatever the signedness of char. BUFFER is the longest URL path of the
// table and two, so that a path normalised into it may be any of them.
constexpr std::string_view kOrder = R"(
/* Orders a request path (its first n bytes, then tail) against an entry's
   path: below 0, 0 or above 0. */
static ORVANE_INLINE int NAME_order(const char *NAME_path, unsigned long NAME_n, const char *NAME_tail, const char *NAME_e)
{
    for (;; ++NAME_e) {
        int NAME_c;
        if (NAME_n > 0) {
            NAME_c = *NAME_path++ & 0xff;
            --NAME_n;
        } else if (*NAME_tail != '\0') {
            NAME_c = *NAME_tail++ & 0xff;
        } else {
            return -(*NAME_e & 0xff);
        }
        if (NAME_c != (*NAME_e & 0xff))
            return NAME_c - (*NAME_e & 0xff);
    }
}

/* The entry of a request's path, decoded (%XX turned into its byte), its
   first NAME_length bytes; or a null pointer. A query or fragment is ignored.
   Doubled slashes and the segments "." and ".." are resolved as a server
   does; a path that goes above the root with "..", holds a NUL (a %00) or
   does not begin with '/' finds nothing, and so does one that is still longer
   than every path of the table once resolved. A path ending in '/' finds that
   folder's index.html; a folder's path without its '/' finds an entry whose
   location says where to redirect (301). Of a path stored in several
   encodings it gives the first: pass it to NAME_choose. */
static ORVANE_INLINE const struct NAME_entry *NAME_find_n(const char *NAME_path, unsigned long NAME_length)
{
    char NAME_buffer[BUFFER];
    unsigned long NAME_n = 0, NAME_k;
    unsigned int NAME_low = 0, NAME_high = NAME_count;
    int NAME_dotted = 0, NAME_normal = 1;
    const char *NAME_tail;
    if (!NAME_path)
        return ORVANE_NULL;
    for (; NAME_n < NAME_length && NAME_path[NAME_n] != '?' && NAME_path[NAME_n] != '#'; ++NAME_n) {
        if (NAME_path[NAME_n] == '\0')
            return ORVANE_NULL;
    }
    if (NAME_n == 0 || NAME_path[0] != '/')
        return ORVANE_NULL;
    /* Segments between slashes: empty ones but the last, ".", ".." need resolving. */
    for (NAME_k = 0; NAME_k < NAME_n && NAME_normal;) {
        unsigned long NAME_end = NAME_k + 1;
        while (NAME_end < NAME_n && NAME_path[NAME_end] != '/')
            ++NAME_end;
        if (NAME_end == NAME_k + 1 ? NAME_end < NAME_n
                                   : NAME_path[NAME_k + 1] == '.' && (NAME_end == NAME_k + 2 || (NAME_end == NAME_k + 3 && NAME_path[NAME_k + 2] == '.')))
            NAME_normal = 0;
        NAME_k = NAME_end;
    }
    if (!NAME_normal) {
        unsigned long NAME_out = 0;
        int NAME_folder = 0;
        for (NAME_k = 0; NAME_k < NAME_n;) {
            unsigned long NAME_end = NAME_k + 1, NAME_size;
            while (NAME_end < NAME_n && NAME_path[NAME_end] != '/')
                ++NAME_end;
            NAME_size = NAME_end - NAME_k - 1;
            NAME_folder = 1;
            if (NAME_size == 2 && NAME_path[NAME_k + 1] == '.' && NAME_path[NAME_k + 2] == '.') {
                if (NAME_out == 0)
                    return ORVANE_NULL;
                while (NAME_buffer[--NAME_out] != '/') {
                }
            } else if (NAME_size > 1 || (NAME_size == 1 && NAME_path[NAME_k + 1] != '.')) {
                /* One byte stays free for a folder's '/'. */
                if (NAME_out + 1 + NAME_size >= sizeof NAME_buffer)
                    return ORVANE_NULL;
                NAME_buffer[NAME_out++] = '/';
                while (++NAME_k < NAME_end)
                    NAME_buffer[NAME_out++] = NAME_path[NAME_k];
                NAME_folder = 0;
            }
            NAME_k = NAME_end;
        }
        if (NAME_folder || NAME_out == 0)
            NAME_buffer[NAME_out++] = '/';
        NAME_path = NAME_buffer;
        NAME_n = NAME_out;
    }
    for (NAME_k = 0; NAME_k < NAME_n; ++NAME_k) {
        if (NAME_path[NAME_k] == '/')
            NAME_dotted = 0;
        else if (NAME_path[NAME_k] == '.')
            NAME_dotted = 1;
    }
    NAME_tail = NAME_path[NAME_n - 1] == '/' ? "index.html" : "";
    while (NAME_low < NAME_high) {
        unsigned int NAME_middle = NAME_low + (NAME_high - NAME_low) / 2;
        if (NAME_order(NAME_path, NAME_n, NAME_tail, NAME[NAME_middle].path) > 0)
            NAME_low = NAME_middle + 1;
        else
            NAME_high = NAME_middle;
    }
    if (NAME_low < NAME_count && NAME_order(NAME_path, NAME_n, NAME_tail, NAME[NAME_low].path) == 0)
        return &NAME[NAME_low];
)";

// Begins inside NAME_find_n, whose body kOrder leaves open so that the fallback can go between the
// two. The cast to void uses NAME_dotted when no fallback reads it. NAME_choose scores a named
// coding at twice its q-value, and identity at 1 when neither it nor "*" is named: "gzip;q=0.5,
// br" gives br 2000, gzip 1000 and identity 1. A score must exceed the best so far, which starts
// at 0, so q=0 is refused and the earlier variant wins a tie.
constexpr std::string_view kMatchers = R"(    (void)NAME_dotted;
    return ORVANE_NULL;
}

/* NAME_find_n of a path that is a C string. */
static ORVANE_INLINE const struct NAME_entry *NAME_find(const char *NAME_path)
{
    unsigned long NAME_n = 0;
    if (!NAME_path)
        return ORVANE_NULL;
    while (NAME_path[NAME_n] != '\0')
        ++NAME_n;
    return NAME_find_n(NAME_path, NAME_n);
}

/* Whether an If-None-Match value names the entry's ETag, so that the answer
   is 304: a "*" alone, or a list of tags, weak (W/) ones compared as strong. */
static ORVANE_INLINE int NAME_etag_matches(const struct NAME_entry *NAME_e, const char *NAME_if_none_match)
{
    const char *NAME_p = NAME_if_none_match;
    if (!NAME_e || !NAME_p)
        return 0;
    while (*NAME_p == ' ' || *NAME_p == '\t')
        ++NAME_p;
    if (*NAME_p == '*') {
        for (++NAME_p; *NAME_p == ' ' || *NAME_p == '\t'; ++NAME_p) {
        }
        return *NAME_p == '\0';
    }
    for (;;) {
        const char *NAME_start, *NAME_end, *NAME_tag;
        while (*NAME_p == ' ' || *NAME_p == '\t' || *NAME_p == ',')
            ++NAME_p;
        if (*NAME_p == '\0')
            return 0;
        if (NAME_p[0] == 'W' && NAME_p[1] == '/')
            NAME_p += 2;
        /* A quoted tag, then the element's end; anything else is skipped. */
        if (*NAME_p == '"') {
            NAME_start = NAME_p;
            for (++NAME_p; *NAME_p != '\0' && *NAME_p != '"'; ++NAME_p) {
            }
            if (*NAME_p == '\0')
                return 0;
            NAME_end = ++NAME_p;
            while (*NAME_p == ' ' || *NAME_p == '\t')
                ++NAME_p;
            if (*NAME_p == ',' || *NAME_p == '\0') {
                for (NAME_tag = NAME_e->etag; *NAME_tag != '\0' && NAME_start != NAME_end && *NAME_tag == *NAME_start; ++NAME_tag)
                    ++NAME_start;
                if (*NAME_tag == '\0' && NAME_start == NAME_end)
                    return 1;
            }
        }
        while (*NAME_p != '\0' && *NAME_p != ',')
            ++NAME_p;
    }
}

/* The q-value (0 to 1000) an Accept-Encoding value gives the lower-case
   coding: that of its first element naming it (x-gzip names gzip), else that
   of its first "*", else -1. An element that is not a coding with at most a
   q-value (q=0 to q=1, three decimals at most) counts for nothing. */
static ORVANE_INLINE int NAME_accepts(const char *NAME_accept, const char *NAME_coding)
{
    int NAME_star = -1;
    for (;;) {
        const char *NAME_start, *NAME_end, *NAME_c = NAME_coding;
        int NAME_q = 1000, NAME_ok = 1;
        while (*NAME_accept == ' ' || *NAME_accept == '\t' || *NAME_accept == ',')
            ++NAME_accept;
        if (*NAME_accept == '\0')
            return NAME_star;
        NAME_start = NAME_accept;
        /* A token: letters, digits and these. */
        for (;; ++NAME_accept) {
            const char *NAME_t = "!#\044%&'*+-.^_\140|~";
            if ((*NAME_accept >= 'a' && *NAME_accept <= 'z') || (*NAME_accept >= 'A' && *NAME_accept <= 'Z') || (*NAME_accept >= '0' && *NAME_accept <= '9'))
                continue;
            while (*NAME_t != '\0' && *NAME_t != *NAME_accept)
                ++NAME_t;
            if (*NAME_t == '\0')
                break;
        }
        NAME_end = NAME_accept;
        while (*NAME_accept == ' ' || *NAME_accept == '\t')
            ++NAME_accept;
        if (*NAME_accept == ';') {
            for (++NAME_accept; *NAME_accept == ' ' || *NAME_accept == '\t'; ++NAME_accept) {
            }
            NAME_ok = (*NAME_accept == 'q' || *NAME_accept == 'Q') && NAME_accept[1] == '=' && (NAME_accept[2] == '0' || NAME_accept[2] == '1');
            if (NAME_ok) {
                int NAME_scale = 100;
                NAME_accept += 2;
                NAME_q = (*NAME_accept++ - '0') * 1000;
                if (*NAME_accept == '.') {
                    for (++NAME_accept; *NAME_accept >= '0' && *NAME_accept <= '9' && NAME_scale > 0; ++NAME_accept) {
                        NAME_q += (*NAME_accept - '0') * NAME_scale;
                        NAME_scale /= 10;
                    }
                }
                while (*NAME_accept == ' ' || *NAME_accept == '\t')
                    ++NAME_accept;
            }
        }
        if (NAME_start == NAME_end || NAME_q > 1000 || (*NAME_accept != ',' && *NAME_accept != '\0'))
            NAME_ok = 0;
        while (*NAME_accept != '\0' && *NAME_accept != ',')
            ++NAME_accept;
        if (!NAME_ok)
            continue;
        if (NAME_end - NAME_start == 1 && *NAME_start == '*') {
            if (NAME_star < 0)
                NAME_star = NAME_q;
            continue;
        }
        /* gzip is the one coding of the table with an alias. */
        if (*NAME_coding == 'g' && NAME_end - NAME_start > 2 && (*NAME_start | 0x20) == 'x' && NAME_start[1] == '-')
            NAME_start += 2;
        while (NAME_start != NAME_end && *NAME_c != '\0' && (*NAME_start | 0x20) == *NAME_c) {
            ++NAME_start;
            ++NAME_c;
        }
        if (NAME_start == NAME_end && *NAME_c == '\0')
            return NAME_q;
    }
}

/* The variant of the entry's path (the entry NAME_find gave and those after
   it) to send for an Accept-Encoding value, or null when the client takes none
   of them: answer 406. The client's q-values decide, the server's order (br,
   gzip, identity) breaks a tie. Identity is taken unless refused
   ("identity;q=0", or "*;q=0" without naming identity), but after every
   coding the value names. A null value (no such header) takes any coding:
   identity when the path has it, else the first variant. A redirect's entry
   is its own variant. */
static ORVANE_INLINE const struct NAME_entry *NAME_choose(const struct NAME_entry *NAME_e, const char *NAME_accept_encoding)
{
    const struct NAME_entry *NAME_variant, *NAME_best = ORVANE_NULL;
    unsigned long NAME_n = 0;
    int NAME_best_score = 0;
    if (!NAME_e || NAME_e->location)
        return NAME_e;
    while (NAME_e->path[NAME_n] != '\0')
        ++NAME_n;
    for (NAME_variant = NAME_e; NAME_variant != NAME + NAME_count && NAME_order(NAME_e->path, NAME_n, "", NAME_variant->path) == 0; ++NAME_variant) {
        int NAME_score;
        if (!NAME_accept_encoding) {
            NAME_score = NAME_variant->encoding ? 1 : 2;
        } else {
            int NAME_q = NAME_accepts(NAME_accept_encoding, NAME_variant->encoding ? NAME_variant->encoding : "identity");
            NAME_score = NAME_q >= 0 ? 2 * NAME_q : !NAME_variant->encoding;
        }
        if (NAME_score > NAME_best_score) {
            NAME_best = NAME_variant;
            NAME_best_score = NAME_score;
        }
    }
    return NAME_best;
}
)";

// A literal too wide for unsigned int takes the type that holds it.
std::string Unsigned(std::uint64_t value)
{
    // 4294967295 is written "4294967295u", while 4294967296 gets no suffix.
    return std::to_string(value) + (value > 0xFFFFFFFFu ? "" : "u");
}

std::string NullOrLiteral(std::string_view text)
{
    // For the members where null has a meaning: NAME_choose reads a null encoding as identity and
    // a null location as an entry that is no redirect. The ETag goes through StringLiteral
    // instead, where an empty text stays "", because NAME_etag_matches reads it without a null
    // test.
    return text.empty() ? "ORVANE_NULL" : StringLiteral(text);
}

auto SortKey(const IndexEntry& e)
{
    // The tuple holds references into `e`, so it must not outlive the entry. Encoding compares by
    // its declared order, which puts brotli before gzip before identity within a path; NAME_choose
    // relies on this for ties.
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

std::string StringLiteral(std::string_view text)
{
    std::string out = "\"";
    for (const char c : text) {
        // As unsigned char, a byte from 0x80 up fits three octal digits; a negative value would
        // print more and be cut by the buffer.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (IsAsciiPrint(byte) && c != '?') {
            out += c;
        } else {
            // Room for a backslash, three digits and the closing NUL. '?' (63) becomes "\077" and
            // the byte 0xC3 becomes "\303".
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\%03o", byte);
            out += escaped;
        }
    }
    return out + '"';
}

std::vector<IndexEntry> Redirects(const std::vector<IndexEntry>& entries, const IndexLookup& lookup)
{
    constexpr std::string_view page = "/index.html";
    // A set, so that several variants of one index.html give one folder, and the folders come out
    // in byte order.
    std::set<std::string> folders;
    for (const IndexEntry& e : entries) {
        // The size must exceed the page's 11 bytes, so the root's own "/index.html" makes no
        // redirect with an empty path. "/docs/index.html" has 16 bytes and keeps the first 5,
        // "/docs".
        if (e.urlPath.size() > page.size() && e.urlPath.ends_with(page))
            folders.insert(e.urlPath.substr(0, e.urlPath.size() - page.size()));
    }
    if (lookup.spaFallback && !lookup.urlPrefix.empty())
        folders.insert(lookup.urlPrefix);
    // A file of that very path (sources named apart) keeps it.
    for (const IndexEntry& e : entries)
        folders.erase(e.urlPath);
    std::vector<IndexEntry> redirects;
    for (const std::string& folder : folders) {
        IndexEntry redirect;
        redirect.urlPath = folder;
        // Goes into the row as it stands, just as an array's name does, so it has to be a C
        // expression; kInlineDefinition defines the macro. The members not set here keep their
        // defaults, the length 0 among them.
        redirect.identifier = "ORVANE_NULL";
        redirect.cacheControl = "no-cache";
        redirect.location = folder + '/';
        redirects.push_back(std::move(redirect));
    }
    return redirects;
}

std::string UrlPath(std::string_view stored)
{
    // The loop turns a leading separator into '/', so `js\app.js` and `\js\app.js` both give
    // "/js/app.js". An empty path gives "/".
    std::string path = stored.empty() || stored.front() != '\\' ? "/" : "";
    for (const char c : stored)
        path += c == '\\' ? '/' : c;
    return path;
}

std::string RelativeUrlPath(std::string_view stored)
{
    // UrlPath's result begins with '/' even for an empty path, so there is a byte to drop.
    return UrlPath(stored).substr(1);
}

std::string IndexTable(const std::vector<std::string>& names, std::vector<IndexEntry> entries,
                       const IndexLookup& lookup)
{
    // The texts spell every name as NAME and its suffix in kIndexNames.
    const std::string& name = names[static_cast<std::size_t>(IndexName::table)];
    std::uint64_t longest = 0;
    std::size_t longestPath = 0;
    // Measured before the redirects join: their lengths are 0, and a folder's path is 11 bytes
    // shorter than that of the index.html it comes from.
    for (const IndexEntry& e : entries) {
        longest = std::max({longest, e.length, e.identityLength});
        longestPath = std::max(longestPath, e.urlPath.size());
    }
    // Redirects returns a vector of its own before the first push_back, so growing `entries` does
    // not disturb this loop.
    for (IndexEntry& redirect : Redirects(entries, lookup))
        entries.push_back(std::move(redirect));
    // std::string compares its bytes as unsigned char, as NAME_order does.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const IndexEntry& a, const IndexEntry& b) { return SortKey(a) < SortKey(b); });
    std::string text(kInlineDefinition);
    // The length type first: the table's name may hold "LENGTH" itself.
    std::string entry(kEntry);
    // Searches from the start again after each replacement, so the type's text must not hold
    // "LENGTH" itself.
    for (std::size_t at; (at = entry.find("LENGTH")) != std::string::npos;)
        entry.replace(at, 6, LengthType(longest));
    text += Named(entry, name);
    text += "#define " + names[static_cast<std::size_t>(IndexName::formatVersion)] + " "
        + std::to_string(kIndexFormatVersion) + "\n";
    text += Named(kTableStart, name);
    // Rows are written directly, not through Named, so a URL path that holds "NAME" keeps its
    // bytes. The values follow kEntry's members one by one.
    for (const IndexEntry& e : entries) {
        text += "    {" + StringLiteral(e.urlPath) + ", " + e.identifier + ", " + Unsigned(e.length) + ", "
            + StringLiteral(e.mimeType) + ", " + (e.encoding == Encoding::gzip ? "1" : "0") + ",\n     " + StringLiteral(e.etag)
            + ", " + Unsigned(e.identityLength) + ", " + NullOrLiteral(EncodingName(e.encoding)) + ", "
            + StringLiteral(e.cacheControl) + ", " + NullOrLiteral(e.location) + "},\n";
    }
    // C allows no empty initializer list, C++ warns about a 0 as a pointer;
    // the count keeps this entry out of reach.
    if (entries.empty())
        text += "#ifdef __cplusplus\n"
                "    {}\n"
                "#else\n"
                "    {0}\n"
                "#endif\n";
    // With no entries the count is 0, so the search range in NAME_find_n is empty and the
    // placeholder row is not read. ExternalIndexTable searches for the exact wording of this
    // definition.
    text += "};\nstatic const unsigned int " + names[static_cast<std::size_t>(IndexName::count)] + " = "
        + std::to_string(entries.size()) + ";\n";
    std::string order(kOrder);
    // Replaced before the name goes in, so that a table name holding "BUFFER" is not taken for the
    // placeholder. With "/index.html" as the longest path the buffer has 13 bytes: the size test
    // in NAME_find_n lets the resolved segments fill up to 12, and a folder's closing '/' can take
    // the last.
    order.replace(order.find("BUFFER"), 6, std::to_string(longestPath + 2));
    // NAME_order sees a path ending in '/' as if "index.html" followed, without copying it, so
    // "/docs/" equals the entry "/docs/index.html". The search by halves ends at the lowest entry
    // not below the path, which among equal paths is the first variant.
    text += Named(order, name);
    if (lookup.spaFallback) {
        // Looked up after the sort, because the row's number goes into the text; of several
        // variants this finds the first.
        const auto first = std::find_if(entries.begin(), entries.end(),
                                        [&](const IndexEntry& e) { return e.urlPath == *lookup.spaFallback; });
        // A fallback that is not in the table empties the whole result, and ExternalIndexTable
        // then gives an empty split.
        if (first == entries.end())
            return {};
        // For the prefix "/ui" this is "/ui/", 4 bytes. The generated test asks for at least 4
        // bytes in the request path before it compares the first 4, so "/ui/settings" gets the
        // page. "/uix" does not, nor does "/ui/a.b", whose last segment has a dot.
        const std::string under = lookup.urlPrefix + "/";
        text += "    /* A route of the application, not a file: its page. */\n"
                "    if (!"
            + name + "_dotted && " + name + "_n >= " + std::to_string(under.size()) + " && " + std::string(name)
            + "_order(" + name + "_path, " + std::to_string(under.size()) + ", \"\", " + StringLiteral(under)
            + ") == 0)\n"
              "        return &"
            + std::string(name) + "[" + std::to_string(first - entries.begin()) + "];\n";
    }
    text += Named(kMatchers, name);
    return text;
}

SplitTable ExternalIndexTable(const std::vector<std::string>& names, std::vector<IndexEntry> entries,
                              const IndexLookup& lookup)
{
    const std::string text = IndexTable(names, std::move(entries), lookup);
    const std::string& name = names[static_cast<std::size_t>(IndexName::table)];
    const std::string& entry = names[static_cast<std::size_t>(IndexName::entry)];
    const std::string& count = names[static_cast<std::size_t>(IndexName::count)];
    // Must equal kTableStart's line once the names are in. The templates spell the other names as
    // the table's name and a suffix, so `names` has to hold them in that same form.
    const std::string table = "static const struct " + entry + " " + name + "[] = {";
    const std::size_t tableAt = text.find(table);
    const std::size_t structAt = text.find("\nstruct " + entry + " {");
    if (text.empty() || tableAt == std::string::npos || structAt == std::string::npos)
        return {};
    SplitTable split;
    // The stretch from the struct up to the table takes the NAME_FORMAT_VERSION macro along.
    split.declarations = text.substr(structAt, tableAt - structAt) + "extern const struct " + entry + " " + name
        + "[];\nextern const unsigned int " + count + ";\n";
    // The macros of the table's functions, then their definitions.
    split.definitions = text.substr(0, structAt) + "\n" + text.substr(tableAt + 7);
    // Dropping the 7 bytes of "static " is what gives the table and the count external linkage. In
    // C++ a const also needs its extern declaration seen first, so the source has to include the
    // declarations before this text.
    const std::string countDefinition = "\nstatic const unsigned int " + count + " = ";
    if (const std::size_t at = split.definitions.find(countDefinition); at != std::string::npos)
        split.definitions.erase(at + 1, 7);
    // Each function begins with a line of its own: "static ORVANE_INLINE <signature>".
    const std::string function = "\nstatic ORVANE_INLINE ";
    // Each pass removes the match it found, so the loop ends. The newline stays and 21 bytes go:
    // "static ORVANE_INLINE int web_order(...)" becomes "int web_order(...)", and the same line
    // with a ';' joins the declarations. A signature in the templates must therefore stay on one
    // line.
    for (std::size_t at; (at = split.definitions.find(function)) != std::string::npos;) {
        const std::size_t begin = at + function.size();
        split.declarations += split.definitions.substr(begin, split.definitions.find('\n', begin) - begin) + ";\n";
        split.definitions.erase(at + 1, function.size() - 1);
    }
    return split;
}

std::string IndexAccessors(const std::vector<std::string>& names)
{
    // The parameter's type is the table's own struct, so tables with different names add overloads
    // to one namespace. text is inline rather than constexpr because it needs reinterpret_cast,
    // which a constant expression does not allow. A redirect's null data and length 0 give an
    // empty view or span. The version tests hide all of this from C, and the span from C++17.
    const std::string parameter = "const struct " + names[static_cast<std::size_t>(IndexName::entry)] + " &entry";
    // Its headers are the accessors' (c_form.h), included at the top.
    return "\n#if defined(__cplusplus) && __cplusplus >= 201703L\n"
           "namespace orvane {\n"
           "inline std::string_view text("
        + parameter
        + ")\n"
          "{\n"
          "    return std::string_view(reinterpret_cast<const char *>(entry.data), entry.length);\n"
          "}\n"
          "#if __cplusplus >= 202002L\n"
          "constexpr std::span<const unsigned char> bytes("
        + parameter
        + ")\n"
          "{\n"
          "    return std::span<const unsigned char>(entry.data, entry.length);\n"
          "}\n"
          "#endif\n"
          "} /* namespace orvane */\n"
          "#endif\n";
}

}  // namespace core
