/*
 * Gives main.cpp this unit's view of the stored length, 0 when not found.
 */
#include "web_data.h"

unsigned int length_a(void)
{
    const struct web_files_entry *page = web_files_find("/index.html");
    return page != 0 ? page->length : 0;
}
