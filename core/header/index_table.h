#pragma once
// The lookup table a header carries for an HTTP server: for every URL path
// the variants stored (brotli, gzip, identity), each with what the server
// sends along, and the functions that find one for a request.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// The encodings a file may be stored in, in the order a server prefers them.
enum class Encoding { brotli, gzip, identity };

// "br", "gzip", or empty for identity: the Content-Encoding value.
std::string_view EncodingName(Encoding encoding);

struct IndexEntry {
    std::string urlPath;               // the URL prefix, "/" and the stored path with '/' separators
    std::string identifier;            // the array holding the stored bytes
    std::uint64_t length = 0;          // of the stored bytes
    std::string mimeType;              // the Content-Type, charset included
    std::string etag;                  // quotes included
    std::uint64_t identityLength = 0;  // of the file before compression
    Encoding encoding = Encoding::identity;
    std::string cacheControl;
    std::string location;  // a redirect's: the folder's path with its '/'; empty for a file
};

// The URL path of a stored path: '\\' becomes '/', and a '/' goes in front
// unless the path already begins with one.
std::string UrlPath(std::string_view stored);

// A C string literal holding `text`: printable ASCII as itself ('"' and '\\'
// after a backslash), every other byte and '?' (a trigraph's start) as a
// three-digit octal escape, so that no digit after it joins it. GNU as and
// clang's assembler read it as the same bytes.
std::string StringLiteral(std::string_view text);

// The stored path of a source as a cache rule and the fallback name it:
// '/' separators, no leading '/'.
std::string RelativeUrlPath(std::string_view stored);

struct IndexLookup {
    // With a value, NAME_find gives this entry (a URL path in the table) for a
    // path under the table's URL prefix that finds nothing and has no '.' in
    // its last segment: the routes of a single-page application.
    std::optional<std::string> spaFallback;
    // The prefix the URL paths start with ("" or "/ui"), for the fallback.
    std::string urlPrefix;
};

// The entries that redirect a folder asked for without its '/' to it (301):
// each folder with an index.html among `entries`, and the URL prefix when
// the fallback answers it too, unless a file has that very path. Each has
// the folder's path, its location with the '/', the Cache-Control
// "no-cache", no data (its identifier "ORVANE_NULL") and the length 0; sorted
// by path.
std::vector<IndexEntry> Redirects(const std::vector<IndexEntry>& entries, const IndexLookup& lookup);

// The number the table's NAME_FORMAT_VERSION macro stands for, so that code
// built against headers of several versions can #if on the table's layout.
// Raised whenever NAME_entry's members or a function's parameters change,
// never for other changes of the text.
inline constexpr int kIndexFormatVersion = 1;

// The C text of the table, LF line ends, for a header that already declared
// every entry's array. `names` are the plan's, by IndexName (NAME, NAME_entry,
// NAME_count, NAME_find...):
//
//   struct NAME_entry { const char *path; const unsigned char *data; unsigned int length;
//                       const char *mime_type; int gzipped; const char *etag;
//                       unsigned int identity_length; const char *encoding; const char *cache_control;
//                       const char *location; };
//   #define NAME_FORMAT_VERSION 1
//   static const struct NAME_entry NAME[] = { {"/index.html", web_index_html, 120u, ...}, ... };
//   static const unsigned int NAME_count = 1;
//   NAME_find_n(path, length), NAME_find(path), NAME_etag_matches(entry, if_none_match),
//   NAME_choose(entry, accept_encoding)
//
// Besides `entries` the table holds a redirect for each folder with an
// index.html (and for the URL prefix itself when it has one or a fallback):
// its path is the folder's without the '/', its location the path with it,
// its data null, its length 0 and its Cache-Control "no-cache". Entries are
// sorted by URL path in byte order, the variants of one path together in the
// order of Encoding, so NAME_find searches by halves and gives a path's first
// variant. NAME_find takes the decoded path (NAME_find_n with its length, so
// that a decoded NUL is refused): it ignores a query or fragment, resolves
// doubled slashes and dot segments and refuses a ".." above the root, finds a
// folder's index.html for a path ending in '/', the redirect for a folder
// without it, and falls back as `lookup` says. NAME_choose gives the variant
// of that path the Accept-Encoding value prefers by its q-values (ties by the
// order of Encoding; identity acceptable unless refused; no header: any
// coding, identity first), or null: 406. NAME_etag_matches says whether an
// If-None-Match value (a "*" alone, a list, weak tags) names the entry's
// ETag: 304. Paths are C string literals with
// octal escapes for every byte that is not printable ASCII, so any stored
// name compiles. The functions' parameters and locals are NAME and a suffix,
// so that no name of the header is hidden from them. The lengths are
// `unsigned long long` when an entry holds 4 GiB or more. The text compiles
// without warnings as C89 (with GCC and Clang), C99 and later, and C++98 and
// later (-Wall -Wextra -pedantic -Wzero-as-null-pointer-constant), also with
// no entry; with an entry of 4 GiB, as C99 and C++11 and later. A fallback
// that is not in `entries` gives no text (the plan refuses it first).
std::string IndexTable(const std::vector<std::string>& names, std::vector<IndexEntry> entries,
                       const IndexLookup& lookup);

// The same table for data defined once in a C source: `declarations` for the
// header (the struct, NAME_FORMAT_VERSION, the table and NAME_count `extern`, a prototype of each
// function), `definitions` for the source, which includes that header (the
// table, NAME_count and the functions without `static`).
struct SplitTable {
    std::string declarations;
    std::string definitions;
};
SplitTable ExternalIndexTable(const std::vector<std::string>& names, std::vector<IndexEntry> entries,
                              const IndexLookup& lookup);

// C++17 and C++20 access to an entry's bytes, like the arrays':
// orvane::text(entry) and orvane::bytes(entry).
std::string IndexAccessors(const std::vector<std::string>& names);

}  // namespace core
