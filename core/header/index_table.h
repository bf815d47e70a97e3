#pragma once
// The lookup table a header can carry for serving its files: URL path, data,
// length, MIME type and gzip flag of every source.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace core {

struct IndexEntry {
    std::string urlPath;     // "/" and the stored path with '/' separators
    std::string identifier;  // the array holding the bytes
    std::uint64_t length = 0;
    std::string_view mimeType;
    bool gzipped = false;
};

// The URL path of a stored path: '\\' becomes '/', and a '/' goes in front
// unless the path already begins with one.
std::string UrlPath(std::string_view stored);

// The C text of the table, LF line ends, for a header that already declared
// every entry's array. `names` are the plan's, by IndexName (NAME, NAME_entry,
// NAME_count, NAME_find):
//
//   struct NAME_entry { const char *path; const unsigned char *data;
//                       unsigned int length; const char *mime_type; int gzipped; };
//   static const struct NAME_entry NAME[] = { {"/index.html", web_index_html, 120u, "text/html", 1}, ... };
//   static const unsigned int NAME_count = 1;
//   static inline const struct NAME_entry *NAME_find(const char *NAME_path) { ... }
//
// NAME_find gives the entry whose path equals its argument byte for byte, or
// a null pointer. Its parameter and locals are NAME and a suffix, so that no
// name of the header is hidden from it. `length` is an `unsigned long long`
// when an entry holds 4 GiB or more. Paths are C string literals with octal
// escapes for every byte that is not printable ASCII, so any stored name
// compiles. The text compiles as C89 and later and C++98 and later without
// warnings (-Wall -Wextra -pedantic -Wzero-as-null-pointer-constant), also
// with no entry; with an entry of 4 GiB, as C99 and C++11 and later.
std::string IndexTable(const std::vector<std::string>& names, const std::vector<IndexEntry>& entries);

}  // namespace core
