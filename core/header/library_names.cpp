#include "core/header/library_names.h"

#include <array>
#include <cstddef>
#include <cstdint>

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
    // The first name not before `name`, between `low` and `high`.
    std::size_t low = 0, high = std::size(kListed);
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (kNames[middle] < name)
            low = middle + 1;
        else
            high = middle;
    }
    return low < std::size(kListed) && kNames[low] == name;
}

}  // namespace core
