#include "core/header/library_names.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <ranges>

namespace core {

namespace {

// Sorted, made from the libraries' headers (see its first lines). Only read
// while compiling: a table of thousands of pointers would cost every start
// of the program a relocation for each, and a written page for every 256.
constexpr std::string_view kListed[] = {
#include "core/header/library_names.inc"
};

constexpr std::size_t kChars = [] {
    std::size_t chars = 0;
    for (const std::string_view name : kListed)
        chars += name.size();
    return chars;
}();

// The same names without a pointer: their letters end to end, and where
// each starts.
struct PackedNames {
    std::array<char, kChars> chars{};
    std::array<std::uint32_t, std::size(kListed) + 1> starts{};

    std::string_view operator[](std::size_t i) const
    {
        return {chars.data() + starts[i], starts[i + 1] - starts[i]};
    }
};

constexpr PackedNames kNames = [] {
    PackedNames packed;
    std::uint32_t at = 0;
    for (std::size_t i = 0; i < std::size(kListed); ++i) {
        packed.starts[i] = at;
        for (const char c : kListed[i])
            packed.chars[at++] = c;
    }
    packed.starts.back() = at;
    return packed;
}();

}  // namespace

bool IsLibraryName(std::string_view name)
{
    const auto indexes = std::views::iota(std::size_t{0}, std::size(kListed));
    const auto found = std::ranges::lower_bound(indexes, name, {}, [](std::size_t i) { return kNames[i]; });
    return found != indexes.end() && kNames[*found] == name;
}

}  // namespace core
