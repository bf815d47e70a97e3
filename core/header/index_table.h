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

// The URL path of a stored path: '\\' becomes '/', and a '/' goes in front.
std::string UrlPath(std::string_view stored);

// The C text of the table `name` (a C identifier), LF line ends, for a
// header that already declared every entry's array:
//
//   struct NAME_entry { const char *path; const unsigned char *data;
//                       unsigned int length; const char *mime_type; int gzipped; };
//   static const struct NAME_entry NAME[] = { {"/index.html", web_index_html, 120, "text/html", 1}, ... };
//   static const unsigned int NAME_count = 1;
//   static inline const struct NAME_entry *NAME_find(const char *path) { ... }
//
// NAME_find gives the entry whose path equals `path` byte for byte, or a null
// pointer. Paths are written as C string literals with octal escapes for
// every byte that is not printable ASCII, so any stored name compiles. The
// text compiles as C99 and C++ without warnings, also with no entry.
//
// With `external`, for a C source beside a header of IndexDeclarations: no
// struct, and the table, NAME_count and NAME_find defined without `static`.
std::string IndexTable(std::string_view name, const std::vector<IndexEntry>& entries, bool external = false);

// C++17 and C++20 access to an entry's bytes, like the arrays':
// orvane::text(entry) and orvane::bytes(entry). IndexTable ends with it; a
// header of IndexDeclarations gives it after its extern "C" part.
std::string IndexAccessors(std::string_view name);

// The header's part of an external table: the struct and the declarations of
// the table, NAME_count and NAME_find.
std::string IndexDeclarations(std::string_view name);

// The identifiers the table of `name` declares, to keep arrays from taking them.
std::vector<std::string> IndexIdentifiers(std::string_view name);

}  // namespace core
