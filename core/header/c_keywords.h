#pragma once
// The keywords of C and C++, which no declared name may be.

#include <span>
#include <string_view>

namespace core {

// Whether `name` is a keyword of C89 to C23 or C++98 to C++23, the
// alternative operator names of C++ (and, or, ...) included.
bool IsCKeyword(std::string_view name);

// Those keywords, sorted.
std::span<const std::string_view> CKeywords();

}  // namespace core
