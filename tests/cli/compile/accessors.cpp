// The C++ accessors of the generated headers: a string_view (C++17) and a
// span (C++20) of every array and table entry, without the NUL.
#include "braces.h"
#include "literal.h"
#include "pattern.h"
#include "split.h"

#include <cstdio>

int main()
{
    const std::string_view text = orvane::text(literal_data_bin);
    const auto* entry = split_files_find("/data.bin");
    if (text.size() != PATTERN_LENGTH || orvane::text(braces_data_bin) != text || entry == nullptr
        || orvane::text(*entry) != text
        || static_cast<unsigned char>(text[PATTERN_LENGTH - 1]) != pattern_byte(PATTERN_LENGTH - 1)) {
        std::puts("the string_views differ");
        return 1;
    }
#if __cplusplus >= 202002L
    static_assert(orvane::bytes(literal_data_bin).size() == PATTERN_LENGTH);
    if (orvane::bytes(split_data_bin).data() != split_data_bin || orvane::bytes(*entry).size() != PATTERN_LENGTH) {
        std::puts("the spans differ");
        return 1;
    }
#endif
    return 0;
}
