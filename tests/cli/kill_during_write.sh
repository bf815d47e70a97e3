#!/bin/sh
# Ends orvane-convert by signals at random moments while it replaces a header,
# in WORKDIR's filesystem and (as root) on a tmpfs, and checks after each run
# that the header is the old one or the new one, whole, and that nothing else
# is beside it. A kill -9 in the instant between naming the new file and
# renaming it over the header can leave that hidden name; the next run in the
# folder must remove it, even one that leaves the header as it is. Prints the
# figures per filesystem; fails on any fault.
#
# usage: kill_during_write.sh CONVERTER WORKDIR [KILLS] [SOURCE_MIB]
set -eu
converter="$1"
work="$2"
kills="${3:-20}"
mib="${4:-4}"

random_below() {
    echo $(( $(od -An -N4 -tu4 /dev/urandom) % $1 ))
}

# One filesystem: the folder $1 holds the sources and the header.
run_on() {
    dir="$1"
    label="$2"
    ref="$work/ref-$label"
    mkdir -p "$ref"
    head -c $((mib * 1024 * 1024)) /dev/urandom >"$ref/a.js"
    head -c $((mib * 1024 * 1024)) /dev/urandom >"$ref/b.js"
    for v in a b; do
        cp "$ref/$v.js" "$dir/src.js"
        "$converter" --base "$dir/" --output web.h src.js
        mv "$dir/web.h" "$ref/$v.h"
    done
    # How long one conversion takes at the fastest, in milliseconds, to aim
    # the signals within it.
    span=1000000
    for v in b a; do
        cp "$ref/$v.js" "$dir/src.js"
        start=$(date +%s%N)
        "$converter" --base "$dir/" --output web.h src.js
        took=$(( ($(date +%s%N) - start) / 1000000 + 1 ))
        [ "$took" -lt "$span" ] && span=$took
    done

    tried=0 kept=0 replaced=0 left=0 broken=0 swept=0
    old=a new=b
    for sig in $(seq "$kills" | sed 's/.*/KILL/') INT TERM HUP PIPE; do
        cp "$ref/$new.js" "$dir/src.js"
        "$converter" --base "$dir/" --output web.h src.js &
        pid=$!
        delay=$(random_below "$span")
        sleep "$(printf '0.%03d' "$delay")"
        kill -s "$sig" "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
        tried=$((tried + 1))
        if cmp -s "$dir/web.h" "$ref/$old.h"; then
            kept=$((kept + 1))
        elif cmp -s "$dir/web.h" "$ref/$new.h"; then
            replaced=$((replaced + 1))
            t=$old; old=$new; new=$t
        else
            broken=$((broken + 1))
            cp "$ref/$old.h" "$dir/web.h"
        fi
        extra=$(ls -A "$dir" | grep -v -x -e src.js -e web.h | wc -l)
        if [ "$extra" -ne 0 ]; then
            # The next run, here one that changes nothing, removes what the
            # killed one left.
            swept=$((swept + extra))
            cp "$ref/$old.js" "$dir/src.js"
            "$converter" --base "$dir/" --output web.h src.js
            cmp -s "$dir/web.h" "$ref/$old.h" || broken=$((broken + 1))
            extra=$(ls -A "$dir" | grep -v -x -e src.js -e web.h | wc -l)
        fi
        if [ "$extra" -ne 0 ]; then
            ls -A "$dir" >&2
            left=$((left + extra))
            find "$dir" -mindepth 1 -maxdepth 1 ! -name src.js ! -name web.h -exec rm -f {} +
        fi
    done
    echo "$label: $tried runs ended by a signal (conversion ${span} ms): old header intact $kept," \
        "new header complete $replaced, damaged $broken, names left at the kill $swept (removed by the next run)," \
        "files left $left"
    [ "$broken" -eq 0 ] && [ "$left" -eq 0 ]
}

status=0
rm -rf "$work"
mkdir -p "$work/disk"
run_on "$work/disk" "$(stat -f -c %T "$work/disk" | tr / -)" || status=1
if [ "$(id -u)" -eq 0 ] && mkdir -p "$work/tmpfs" && mount -t tmpfs -o size=$((mib * 8 + 16))m tmpfs "$work/tmpfs" 2>/dev/null; then
    run_on "$work/tmpfs" tmpfs || status=1
    umount "$work/tmpfs"
else
    echo "tmpfs: skipped (needs root)"
fi
exit $status
