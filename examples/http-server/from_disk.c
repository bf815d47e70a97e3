/*
 * Reads a whole file into memory, optionally compresses it, and fills in the bytes, both lengths
 * and the ETag. One heap buffer is handed from step to step: compression replaces the plain bytes,
 * which are then freed, and the final buffer passes to the caller. On failure the buffers are
 * freed here and `data` in the result is left unset.
 */
#include "from_disk.h"

#include <brotli/encode.h>
#include <libdeflate.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <xxhash.h>

/* The whole file, or a null pointer. */
static unsigned char *read_file(const char *path, size_t *length)
{
    FILE *file = fopen(path, "rb");
    unsigned char *data = NULL;
    size_t size = 0, capacity = 0;
    if (file == NULL)
        return NULL;
    for (;;) {
        if (size == capacity) {
            /* If realloc fails, `data` still holds the old block, which is freed after the loop. */
            unsigned char *grown = realloc(data, capacity = capacity == 0 ? 65536 : capacity * 2);
            if (grown == NULL)
                break;
            data = grown;
        }
        size += fread(data + size, 1, capacity - size, file);
        /* A short read means end of file or an error. A file of exactly 65536 bytes fills the
           buffer, so one more round grows it and reads 0 bytes. An empty file gives a non-null
           buffer of length 0. */
        if (size < capacity) {
            if (ferror(file))
                break;
            fclose(file);
            *length = size;
            return data;
        }
    }
    fclose(file);
    free(data);
    return NULL;
}

/* `data` compressed as `encoding` says, or a null pointer. */
static unsigned char *compress(const char *encoding, const unsigned char *data, size_t length, size_t *compressed)
{
    unsigned char *out = NULL;
    *compressed = 0;
    if (strcmp(encoding, "gzip") == 0) {
        struct libdeflate_compressor *gzip = libdeflate_alloc_compressor(12);
        if (gzip != NULL) {
            size_t bound = libdeflate_gzip_compress_bound(gzip, length);
            out = malloc(bound);
            if (out != NULL)
                *compressed = libdeflate_gzip_compress(gzip, data, length, out, bound);
            libdeflate_free_compressor(gzip);
        }
    } else if (strcmp(encoding, "br") == 0) {
        /* `bound` goes in as the buffer's capacity and comes back as the compressed size. */
        size_t bound = BrotliEncoderMaxCompressedSize(length);
        out = malloc(bound != 0 ? bound : 1);
        if (out != NULL
            && BrotliEncoderCompress(BROTLI_MAX_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, length, data,
                                     &bound, out))
            *compressed = bound;
    }
    /* 0 stands for every failure, an unknown encoding included, since even empty input compresses
       to some bytes. */
    if (*compressed == 0) {
        free(out);
        return NULL;
    }
    return out;
}

int from_disk(const char *path, const char *encoding, struct from_disk_file *file)
{
    size_t length = 0;
    unsigned char *data = read_file(path, &length);
    if (data == NULL)
        return -1;
    /* Kept before compress overwrites `length` with the compressed size. */
    file->file_length = length;
    if (encoding != NULL) {
        unsigned char *compressed = compress(encoding, data, length, &length);
        free(data);
        if (compressed == NULL)
            return -1;
        data = compressed;
    }
    file->data = data;
    file->length = length;
    /* 16 hex digits, two quotes and the terminator fill the 19 bytes of `etag`. */
    snprintf(file->etag, sizeof file->etag, "\"%016llx\"", (unsigned long long)XXH3_64bits(data, length));
    return 0;
}
