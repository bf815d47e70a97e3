/* Development mode: a table's files served from the folder they were made
 * from, read at every request, so that each save shows at once. Copy this
 * file and from_disk.c beside your server; they need libdeflate,
 * libbrotlienc and libxxhash. */
#ifndef FROM_DISK_H
#define FROM_DISK_H

#include <stddef.h>

struct from_disk_file {
    unsigned char *data; /* the bytes to send; the caller frees them */
    size_t length;       /* Content-Length */
    size_t file_length;  /* the file's own length */
    char etag[19];       /* a strong ETag of the bytes sent, quotes included */
};

/* Reads the file at `path` and compresses it as `encoding` says (null for
 * none, "gzip" by libdeflate at level 12, "br" at brotli's quality 11: the
 * converter's own settings, so an unchanged file gives the table's bytes
 * and ETag, the XXH3 hash of the bytes sent). Gives 0, or -1 with nothing to
 * free when the file cannot be read or compressed (answer 404).
 *
 * The rest stays the table's: ask NAME_find and NAME_choose first, as for
 * the embedded files (paths, redirects, the fallback page, the encoding),
 * read the file of the variant they give (the folder the table was made
 * from, then the variant's path without the URL prefix), and send the
 * variant's type and cache policy with these bytes and ETag. A file added
 * since the table was made is not served until the table is made again. */
int from_disk(const char *path, const char *encoding, struct from_disk_file *file);

#endif
