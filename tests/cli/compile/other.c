/* A second translation unit that includes the headers: the program must link. */
#include "literal.h"
#include "braces.h"
#include "literal.h"
#include "split.h"

unsigned long other_lengths(void);

unsigned long other_lengths(void)
{
    return (unsigned long)literal_data_bin_len + braces_data_bin_len + split_data_bin_len;
}
