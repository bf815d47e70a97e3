#!/bin/sh
# Cross-compiles and links a tiny bare-metal Cortex-M program with Debian's
# arm-none-eabi-gcc from a --form c header, from a --source C source with an
# index and from a --form asm assembler source with an index (GNU as for ARM),
# each array in a section of its own and 4-byte aligned, and checks
# with readelf that every array landed there and that the lengths and the
# table did not. Nothing runs.
#
#   firmware_check.sh ORVANE_CONVERT
set -eu

convert=$(realpath "$1")
work=$(mktemp -d "${TMPDIR:-/tmp}/orvane-firmware.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir web
printf '<h1>setup</h1>\n' >web/index.html
printf 'body{margin:0}\n' >web/site.css

run() {
    echo "+ $*"
    "$@"
}

cat >main.c <<'C'
#include "pages.h"
#include "table.h"
#include "blobs.h"

/* Bare metal: no C library call, the results only have to survive the link. */
volatile unsigned int sink;
const unsigned char *volatile kept[3];

int main(void)
{
    const struct web_files_entry *page = web_files_find("/index.html");
    kept[0] = pages_index_html;
    const struct blob_files_entry *blob = blob_files_find("/site.css");
    kept[1] = pages_site_css;
    kept[2] = blobs_index_html;
    sink = pages_index_html_len + (page != 0 ? page->length : 0) + (blob != 0 ? blob->length : 0) + blobs_site_css_len;
    return 0;
}
C
run "$convert" --form c --section .flash_web --align 4 -b web -o "$work/pages.h" index.html site.css
run "$convert" --form c --index web_files --section .flash_web --align 4 -b web -o "$work/table.h" \
    --source "$work/table.c" .
run "$convert" --form asm --index blob_files --section .flash_web --align 4 -b web -o "$work/blobs.h" \
    --source "$work/blobs.s" .
run arm-none-eabi-gcc -mcpu=cortex-m4 -mthumb -Os -std=c99 -Wall -Wextra -Werror -I. \
    --specs=nosys.specs -Wl,--gc-sections -o firmware.elf main.c table.c blobs.s

# Every array is in .flash_web at a multiple of 4; nothing else is.
symbols=$(arm-none-eabi-readelf -W -s -S firmware.elf)
section=$(echo "$symbols" | awk '$0 ~ /\] \.flash_web / { sub(/.*\] /, ""); print }' | head -n 1)
[ -n "$section" ] || { echo "no .flash_web section"; exit 1; }
index=$(echo "$symbols" | sed -n 's/^ *\[ *\([0-9]*\)\] \.flash_web .*/\1/p')
for name in pages_index_html pages_site_css table_index_html table_site_css blobs_index_html blobs_site_css; do
    line=$(echo "$symbols" | awk -v n="$name" '$8 == n')
    [ -n "$line" ] || { echo "$name is not in the program"; exit 1; }
    value=$(echo "$line" | awk '{print $2}')
    ndx=$(echo "$line" | awk '{print $7}')
    [ "$ndx" = "$index" ] || { echo "$name is in section $ndx, not .flash_web ($index)"; exit 1; }
    [ $((0x$value % 4)) = 0 ] || { echo "$name at 0x$value is not 4-byte aligned"; exit 1; }
done
for name in web_files web_files_count blobs_site_css_len; do
    ndx=$(echo "$symbols" | awk -v n="$name" '$8 == n {print $7}')
    [ -n "$ndx" ] && [ "$ndx" != "$index" ] || { echo "$name is not in ordinary memory ($ndx)"; exit 1; }
done
echo "every array in .flash_web, 4-byte aligned; lengths and the table elsewhere"
