/* Checks both generated headers' arrays, byte for byte, with their NUL and
   length. Compiled as C and as C++; linked with other.c, which includes the
   same headers. */
#include "literal.h"
#include "braces.h"
#include "split.h"
#include "pattern.h"

#include <stdio.h>

/* No header declares this, so the prototype here and the one in other.c must be kept alike by
   hand. */
unsigned long other_lengths(void);

/* Stops at the first difference and returns 1, or 0 when all holds. `size` must be the sizeof of
   the array itself, not of a pointer. */
static int check(const char* what, const unsigned char* bytes, unsigned int length, unsigned long size)
{
    unsigned long i;
    /* The length leaves out the NUL and the size counts it: 70000 and 70001. Testing both first
       keeps the reads below inside the array. */
    if (length != PATTERN_LENGTH || size != PATTERN_LENGTH + 1) {
        printf("%s: length %u, size %lu\n", what, length, size);
        return 1;
    }
    for (i = 0; i < PATTERN_LENGTH; ++i) {
        if (bytes[i] != pattern_byte(i)) {
            printf("%s: byte %lu is %u, not %u\n", what, i, bytes[i], pattern_byte(i));
            return 1;
        }
    }
    if (bytes[PATTERN_LENGTH] != 0) {
        printf("%s: no NUL after the bytes\n", what);
        return 1;
    }
    return 0;
}

int main(void)
{
    /* Added rather than joined with ||, so a failure in one array does not hide the others. */
    int failed = check("literal", literal_data_bin, literal_data_bin_len, sizeof literal_data_bin)
                 + check("braces", braces_data_bin, braces_data_bin_len, sizeof braces_data_bin)
                 + check("split", split_data_bin, split_data_bin_len, sizeof split_data_bin);
    const struct split_files_entry* entry = split_files_find("/data.bin");
    /* Comparing pointers shows that the entry refers to the array itself, not to a second copy of
       its bytes. */
    if (entry == 0 || entry->data != split_data_bin || split_files_count != 1) {
        printf("split: the table does not lead to the one array\n");
        failed = 1;
    }
    if (other_lengths() != 3 * PATTERN_LENGTH) {
        printf("other: wrong lengths\n");
        failed = 1;
    }
    return failed;
}
