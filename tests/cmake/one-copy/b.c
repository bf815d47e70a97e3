/*
 * Hands out the entry's own pointer, uncopied, so main.cpp can compare addresses.
 */
#include "web_data.h"

const unsigned char *data_b(void)
{
    const struct web_files_entry *page = web_files_find("/index.html");
    return page != 0 ? page->data : 0;
}
