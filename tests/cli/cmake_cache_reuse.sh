#!/bin/sh
# A CMake build that embeds a compressed folder with orvane_add_header keeps
# the compressed files in its build tree: after a one-file change the next
# build compresses that file alone (two new entries, gzip and brotli, and
# every other entry the very file it was), and the header is the one a
# run without the cache writes.
#
# usage: cmake_cache_reuse.sh CONVERTER ORVANE_SOURCE_DIR
set -eu
converter="$1"
orvane="$2"
work=$(mktemp -d "${TMPDIR:-/tmp}/orvane-cmake-cache.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

src="$work/src" bin="$work/bin"
mkdir -p "$src/web/js"
for name in index.html js/app.js js/app.js.map style.css; do
    seq 1 3000 | sed "s|^|$name line |" >"$src/web/$name"
done
printf 'int main(void) { return 0; }\n' >"$src/main.c"
cat >"$src/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.25)
project(cache_reuse LANGUAGES C)
add_executable(Orvane::convert IMPORTED)
set_target_properties(Orvane::convert PROPERTIES IMPORTED_LOCATION "$converter")
include("$orvane/cmake/OrvaneHeader.cmake")
add_executable(app main.c)
orvane_add_header(app HEADER site.h BASE_DIR web GZIP BROTLI INDEX site SOURCES web)
CMAKE
cmake -S "$src" -B "$bin" -G Ninja >/dev/null
out=$(cmake --build "$bin" 2>&1) || fail "$out"
cache="$bin/orvane-cache"
[ "$(ls "$cache" | wc -l)" = 8 ] || fail "the first build left $(ls "$cache" | wc -l) entries, not 8"
# Each entry's inode: an entry written again is a new file.
ls -i "$cache" | sort >"$work/before"

echo "one more line" >>"$src/web/js/app.js"
out=$(cmake --build "$bin" 2>&1) || fail "$out"
echo "$out" | grep -q "Generating site.h" || fail "the change did not regenerate the header"
[ "$(ls "$cache" | wc -l)" = 10 ] || fail "the second build left $(ls "$cache" | wc -l) entries, not 10"
kept=$(ls -i "$cache" | sort | comm -12 - "$work/before" | wc -l)
[ "$kept" = 8 ] || fail "only $kept of the 8 entries were left as they were: other files were compressed again"

"$converter" --form c --gzip --brotli --index site -b "$src/web" -o "$work/site.h" . ||
    fail "the converter without a cache failed"
cmp -s "$work/site.h" "$bin/orvane/app/site.h" || fail "the cached build's header differs from an uncached run's"
echo "a one-file change compressed one file; 8 entries kept, 2 added"
