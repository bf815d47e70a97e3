/* Looks a few URL paths up in the generated table, as a web server would on
 * a request, and checks that what it would send is the file: the stated
 * length, and gzipped entries gunzip back to the file's bytes. */

#include "web_files.h"

#include <libdeflate.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* The whole file below WEB_DIR, or NULL. */
static unsigned char *read_source(const char *url_path, size_t *size)
{
    char name[1024];
    unsigned char *bytes;
    long length;
    FILE *f;
    snprintf(name, sizeof name, "%s%s", WEB_DIR, url_path);
    f = fopen(name, "rb");
    if (f == NULL)
        return NULL;
    fseek(f, 0, SEEK_END);
    length = ftell(f);
    rewind(f);
    bytes = malloc((size_t)length + 1);
    if (bytes != NULL && fread(bytes, 1, (size_t)length, f) != (size_t)length) {
        free(bytes);
        bytes = NULL;
    }
    fclose(f);
    *size = (size_t)length;
    return bytes;
}

/* 0 when the entry for `url_path` holds the file's bytes. */
static int serve(const char *url_path)
{
    const struct web_files_entry *entry = web_files_find(url_path);
    size_t size = 0, plain_size = 0;
    unsigned char *source, *plain;
    int ok;

    if (entry == NULL) {
        printf("%-16s 404\n", url_path);
        return 1;
    }
    source = read_source(url_path, &size);
    if (source == NULL) {
        printf("%-16s cannot read the source\n", url_path);
        return 1;
    }
    if (entry->gzipped) {
        struct libdeflate_decompressor *d = libdeflate_alloc_decompressor();
        plain = malloc(size + 1);
        ok = d != NULL && plain != NULL
             && libdeflate_gzip_decompress(d, entry->data, entry->length, plain, size + 1, &plain_size)
                    == LIBDEFLATE_SUCCESS
             && plain_size == size && memcmp(plain, source, size) == 0;
        libdeflate_free_decompressor(d);
        free(plain);
    } else {
        ok = entry->length == size && memcmp(entry->data, source, size) == 0;
    }
    free(source);
    printf("%-16s %-24s %6u bytes%s %s\n", url_path, entry->mime_type, entry->length,
           entry->gzipped ? " gzip" : "     ", ok ? "ok" : "DIFFERS FROM THE SOURCE");
    return ok ? 0 : 1;
}

int main(void)
{
    static const char *const requests[] = {"/index.html", "/css/site.css", "/js/app.js", "/img/logo.png"};
    unsigned int i;
    int failed = 0;
    for (i = 0; i < sizeof requests / sizeof requests[0]; ++i)
        failed |= serve(requests[i]);
    if (web_files_find("/missing.html") != NULL) {
        printf("/missing.html was found\n");
        failed = 1;
    }
    printf("%u files, %s\n", web_files_count, failed ? "FAILED" : "all served as stored");
    return failed;
}
