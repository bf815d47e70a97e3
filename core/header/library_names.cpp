#include "core/header/library_names.h"

#include <algorithm>
#include <iterator>

namespace core {

namespace {

// Sorted, made from the libraries' headers (see its first lines).
constexpr std::string_view kLibraryNames[] = {
#include "core/header/library_names.inc"
};

}  // namespace

bool IsLibraryName(std::string_view name)
{
    return std::binary_search(std::begin(kLibraryNames), std::end(kLibraryNames), name);
}

}  // namespace core
