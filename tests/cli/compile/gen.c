/* Writes the test source to standard output. */
#include "pattern.h"

#include <stdio.h>

int main(void)
{
    unsigned long i;
    for (i = 0; i < PATTERN_LENGTH; ++i)
        putchar(pattern_byte(i));
    return fflush(stdout) == 0 ? 0 : 1;
}
