// Both parts see the one table; in C++ the declarations are extern "C".
#include "web_data.h"

#include <cstdio>
#include <cstring>

extern "C" unsigned int length_a(void);
extern "C" const unsigned char* data_b(void);

// With an argument, writes the bytes it holds of index.html, so a test can
// compare them with the file.
int main(int argc, char**)
{
    if (argc > 1)
        return std::fwrite(web_data_index_html, 1, web_data_index_html_len, stdout) == web_data_index_html_len ? 0 : 1;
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
