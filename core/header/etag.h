#pragma once
// Strong entity tags for the bytes a server sends.

#include <string>
#include <string_view>

namespace core {

// The ETag of `stored` (the bytes as served, compressed or not): a quoted
// string of 16 lowercase hex digits of their XXH3 64-bit hash. It depends on
// the bytes alone, so every run and machine gives the same tag, and each
// encoding of a file has its own.
std::string ETag(std::string_view stored);

}  // namespace core
