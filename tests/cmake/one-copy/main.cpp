// Both parts see the one table; in C++ the declarations are extern "C".
#include "web_data.h"

#include <cstdio>
#include <cstring>

extern "C" unsigned int length_a(void);
extern "C" const unsigned char* data_b(void);

int main()
{
    const unsigned char* data = data_b();
    if (length_a() != web_data_index_html_len || data == nullptr
        || std::memcmp(data, web_data_index_html, web_data_index_html_len) != 0) {
        std::puts("the parts disagree");
        return 1;
    }
#ifndef COPIES
    // One definition: every part points at the same bytes.
    if (data != web_data_index_html) {
        std::puts("two copies");
        return 1;
    }
#endif
    std::printf("%u bytes, %u files\n", web_data_index_html_len, web_files_count);
    return 0;
}
