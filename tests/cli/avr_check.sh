#!/bin/sh
# Compiles and links a program for an ATmega2560 (16-bit int, objects of at
# most 32,767 bytes) with Debian's avr-gcc and avr-libc from a --form c
# header, a --source C source with an index and a header with an index, every
# array in flash through the README's recipe, -DORVANE_DATA_ATTR=PROGMEM. The
# files: one of 32,766 bytes (the largest array the target allows, with its
# NUL) and pages of 32 KiB and more, gzipped below that. Every warning is an
# error, so a bound that overflows an int or a length that does not fit its
# type fails. Nothing runs.
#
#   avr_check.sh ORVANE_CONVERT
set -eu

convert=$(realpath "$1")
work=$(mktemp -d "${TMPDIR:-/tmp}/orvane-avr.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir web
# Bytes no compressor shrinks, and text that shrinks well.
head -c 32766 /dev/urandom >web/firmware.bin
awk 'BEGIN { for (i = 0; i < 2000; i++) printf "<p>line %d of the page</p>\n", i }' >web/index.html
awk 'BEGIN { for (i = 0; i < 3000; i++) printf ".c%d{margin:%dpx}\n", i, i % 7 }' >web/site.css
for f in index.html site.css; do
    [ "$(wc -c <web/$f)" -ge 32768 ] || { echo "web/$f is under 32 KiB"; exit 1; }
done

run() {
    echo "+ $*"
    "$@"
}

cat >main.c <<'C'
#include <avr/pgmspace.h>
#include "blob.h"
#include "table.h"
#include "pages.h"

volatile unsigned long sink;

int main(void)
{
    const struct web_files_entry *page = web_files_find("/index.html");
    const struct site_files_entry *css = site_files_find("/site.css");
    sink = pgm_read_byte(&blob_firmware_bin[blob_firmware_bin_len - 1]) + blob_firmware_bin_len;
    if (page != 0)
        sink += pgm_read_byte(&page->data[0]) + page->length;
    if (css != 0)
        sink += pgm_read_byte(&css->data[0]) + css->length;
    return 0;
}
C
run "$convert" --form c -b web -o "$work/blob.h" firmware.bin
run "$convert" --form c --index web_files --gzip -b web -o "$work/table.h" --source "$work/table.c" index.html site.css
run "$convert" --form c --index site_files --gzip -b web -o "$work/pages.h" index.html site.css
run avr-gcc -mmcu=atmega2560 -Os -std=c99 -pedantic -Wall -Wextra -Werror -Wno-overlength-strings \
    -DORVANE_DATA_ATTR=PROGMEM -I. -o firmware.elf main.c table.c

# Every array is in flash (.progmem.data), nothing of them in RAM (.data).
symbols=$(avr-readelf -W -s -S firmware.elf)
index=$(echo "$symbols" | sed -n 's/^ *\[ *\([0-9]*\)\] \.text .*/\1/p')
for name in blob_firmware_bin table_index_html table_site_css pages_index_html pages_site_css; do
    line=$(echo "$symbols" | awk -v n="$name" '$8 == n')
    [ -n "$line" ] || { echo "$name is not in the program"; exit 1; }
    ndx=$(echo "$line" | awk '{print $7}')
    [ "$ndx" = "$index" ] || { echo "$name is in section $ndx, not in flash (.text, $index)"; exit 1; }
done
echo "every array in flash on an ATmega2560"
