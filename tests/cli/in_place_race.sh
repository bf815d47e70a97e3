#!/bin/sh
# Starts several orvane-convert at once on one header in a folder that takes
# no new file, so that each writes the header in place, each from another
# source, and checks after every round that the header is whole: exactly the
# one some writer makes, nothing mixed, nothing beside it. As root the
# writers run as nobody, for the folder's bits to apply. Prints the figures
# per number of writers; fails on any fault.
#
# usage: in_place_race.sh CONVERTER [ROUNDS] [SOURCE_KIB]
set -eu
rounds="${2:-20}"
kib="${3:-512}"

# Everything, the converter included, in a fresh folder of the temporary
# area, which nobody can reach wherever the build tree lies.
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
chmod 0755 "$work"
cp "$1" "$work/orvane-convert"
converter="$work/orvane-convert"

as_writer=""
[ "$(id -u)" -eq 0 ] && as_writer="setpriv --reuid=65534 --regid=65534 --clear-groups"

status=0
for writers in 2 8; do
    ref="$work/ref-$writers"
    dir="$work/race-$writers"
    mkdir -p "$ref" "$dir"
    # Sources of different lengths, so a mix shows in the length too.
    i=1
    while [ "$i" -le "$writers" ]; do
        head -c $((kib * 1024 + i * 7919)) /dev/urandom >"$ref/src$i.js"
        cp "$ref/src$i.js" "$dir/src$i.js"
        "$converter" --base "$ref/" --output web.h "src$i.js"
        mv "$ref/web.h" "$ref/$i.h"
        i=$((i + 1))
    done

    whole=0 mixed=0 failed=0 left=0
    round=1
    while [ "$round" -le "$rounds" ]; do
        chmod 0777 "$dir"
        printf 'old header\n' >"$dir/web.h"
        chmod 0666 "$dir/web.h"
        chmod 0555 "$dir"
        pids=""
        i=1
        while [ "$i" -le "$writers" ]; do
            $as_writer "$converter" --base "$dir/" --output web.h "src$i.js" &
            pids="$pids $!"
            i=$((i + 1))
        done
        for pid in $pids; do
            wait "$pid" || failed=$((failed + 1))
        done
        match=0
        i=1
        while [ "$i" -le "$writers" ]; do
            cmp -s "$dir/web.h" "$ref/$i.h" && match=1
            i=$((i + 1))
        done
        if [ "$match" -eq 1 ]; then
            whole=$((whole + 1))
        else
            mixed=$((mixed + 1))
        fi
        extra=$(ls -A "$dir" | grep -v -x -e web.h -e 'src[0-9]*\.js' | wc -l)
        left=$((left + extra))
        round=$((round + 1))
    done
    chmod 0777 "$dir"
    echo "$writers writers in place: $rounds rounds, whole header $whole, mixed $mixed, failed runs $failed," \
        "files left $left"
    [ "$mixed" -eq 0 ] && [ "$failed" -eq 0 ] && [ "$left" -eq 0 ] || status=1
done
exit $status
