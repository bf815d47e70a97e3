/* Decodes every stored variant of web.h's table and compares it with the
   file it came from (below the folder given as WEB), checks its lengths and
   that its ETag is the XXH3 of the stored bytes. Prints the entries that
   differ and exits 1 when any does. */
#include "web.h"

#include <brotli/decode.h>
#include <libdeflate.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <xxhash.h>

int main(void)
{
    static unsigned char source[1 << 20], plain[1 << 20];
    struct libdeflate_decompressor *gunzip = libdeflate_alloc_decompressor();
    unsigned int i, compressed[3] = {0, 0, 0};
    int failed = 0;
    for (i = 0; i < files_count; ++i) {
        const struct files_entry *e = &files[i];
        char name[1024], etag[20];
        size_t size, got = 0;
        FILE *f;
        if (e->location != NULL)
            continue; /* a folder's redirect: no file */
        snprintf(name, sizeof name, "%s%s", WEB, e->path);
        f = fopen(name, "rb");
        if (f == NULL) {
            printf("%s: no such file\n", name);
            return 1;
        }
        size = fread(source, 1, sizeof source, f);
        fclose(f);
        if (e->encoding == NULL) {
            got = e->length;
            memcpy(plain, e->data, got);
            ++compressed[0];
        } else if (strcmp(e->encoding, "gzip") == 0) {
            if (libdeflate_gzip_decompress(gunzip, e->data, e->length, plain, sizeof plain, &got) != LIBDEFLATE_SUCCESS)
                got = (size_t)-1;
            ++compressed[1];
        } else if (strcmp(e->encoding, "br") == 0) {
            got = sizeof plain;
            if (BrotliDecoderDecompress(e->length, e->data, &got, plain) != BROTLI_DECODER_RESULT_SUCCESS)
                got = (size_t)-1;
            ++compressed[2];
        }
        snprintf(etag, sizeof etag, "\"%016llx\"", (unsigned long long)XXH3_64bits(e->data, e->length));
        if (got != size || memcmp(plain, source, size) != 0 || e->identity_length != size || strcmp(etag, e->etag) != 0
            || e->gzipped != (e->encoding != NULL && strcmp(e->encoding, "gzip") == 0)
            || (e->encoding != NULL && e->length >= size)) {
            printf("%s %s: differs (%u of %u bytes stored, %s)\n", e->path, e->encoding ? e->encoding : "identity",
                   e->length, e->identity_length, e->etag);
            failed = 1;
        }
    }
    libdeflate_free_decompressor(gunzip);
    printf("identity %u gzip %u br %u\n", compressed[0], compressed[1], compressed[2]);
    return failed;
}
