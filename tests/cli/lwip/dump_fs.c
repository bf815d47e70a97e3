/* Walks the file system of a --form lwip file (FSDATA_FILE) as lwIP's fs.c
   does and prints, for each file of FS_ROOT's list: a line with its name, its
   flags, its length and its header's length; the header as it is; a line with
   its body's length, gunzipped where the header says gzip, and that body.
   Exits 1 when the list does not hold FS_NUMFILES files or a body does not
   gunzip. */
#include "lwip/apps/fs.h"
#include FSDATA_FILE

#include <libdeflate.h>
#include <stdio.h>
#include <string.h>

int main(void)
{
    static char plain[1 << 20];
    struct libdeflate_decompressor *gunzip = libdeflate_alloc_decompressor();
    const struct fsdata_file *f;
    int files = 0;
    for (f = FS_ROOT; f != NULL; f = f->next, ++files) {
        const char *data = (const char *)f->data;
        const char *end = strstr(data, "\r\n\r\n");
        size_t head, size;
        if (end == NULL)
            return printf("%s: no header\n", (const char *)f->name), 1;
        head = (size_t)(end - data) + 4;
        printf("%s %d %d %lu\n", (const char *)f->name, f->flags, f->len, (unsigned long)head);
        fwrite(data, 1, head, stdout);
        size = (size_t)f->len - head;
        if (strstr(data, "\r\nContent-Encoding: gzip\r\n") != NULL && strstr(data, "\r\nContent-Encoding: gzip\r\n") < end) {
            if (libdeflate_gzip_decompress(gunzip, data + head, size, plain, sizeof plain, &size) != LIBDEFLATE_SUCCESS)
                return printf("%s: bad gzip\n", (const char *)f->name), 1;
            data = plain;
            head = 0;
        }
        printf("%lu\n", (unsigned long)size);
        fwrite(data + head, 1, size, stdout);
    }
    libdeflate_free_decompressor(gunzip);
    return files == FS_NUMFILES ? 0 : 1;
}
