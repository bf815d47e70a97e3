/* The bytes of the test source, computed the same way by the program that
   writes the file and by the programs that check the generated arrays. */
#ifndef PATTERN_H
#define PATTERN_H

/* More than one read chunk of the converter, so lines and rows cross one. */
#define PATTERN_LENGTH 70000UL

static unsigned char pattern_byte(unsigned long i)
{
    /* Every trigraph, quotes and backslashes (escaped here as the converter must). */
    static const char tricky[] = "?\?=?\?/?\?'?\?(?\?)?\?!?\?<?\?>?\?-\"\\\"\\";
    unsigned long j;
    if (i < 256)
        return (unsigned char)i;
    if (i < 768) {
        /* Every byte followed by a digit, which an escape must not swallow. */
        j = i - 256;
        return (unsigned char)(j % 2 == 0 ? j / 2 : '0' + j / 2 % 10);
    }
    if (i < 768 + sizeof tricky - 1)
        return (unsigned char)tricky[i - 768];
    return (unsigned char)((i * 2654435761UL) >> 13);
}

#endif
