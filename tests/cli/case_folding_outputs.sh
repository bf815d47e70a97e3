#!/bin/sh
# Outputs that one case-folding folder would make one file are refused before
# anything is written, and the same names in a folder that keeps case are two
# files. The folding folder is a FUSE mount that finds names as FAT, SMB or an
# ext4 casefold folder do (tests/support/case_folding_fs.py); where FUSE or
# fusepy is missing the test is skipped (77).
#
# usage: case_folding_outputs.sh CONVERTER
set -eu
converter="$1"
here="$(cd "$(dirname "$0")" && pwd)"
mounter="$here/../support/case_folding_fs.py"

[ -e /dev/fuse ] && command -v fusermount >/dev/null && /usr/bin/python3 -c 'import fusepy' 2>/dev/null || {
    echo "skipped: no FUSE or no python3-fusepy"
    exit 77
}

work=$(mktemp -d)
backing="$work/backing" folding="$work/folding" keeping="$work/keeping"
mkdir "$backing" "$folding" "$keeping"
"$mounter" "$backing" "$folding" 2>"$work/mount.log" &
mounter_pid=$!
cleanup() {
    fusermount -u "$folding" 2>/dev/null || true
    wait "$mounter_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
i=0
until mountpoint -q "$folding"; do
    i=$((i + 1))
    if [ "$i" -gt 100 ] || ! kill -0 "$mounter_pid" 2>/dev/null; then
        cat "$work/mount.log"
        echo "skipped: the case-folding mount did not come up"
        exit 77
    fi
    sleep 0.1
done

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

printf '<p>x</p>' >"$folding/Index.html"
printf '<p>x</p>' >"$keeping/Index.html"
[ -f "$folding/INDEX.HTML" ] || fail "the mount does not fold case"

# run FOLDER EXPECTED_STATUS ARGS...: the converter in FOLDER with ARGS.
run() {
    folder="$1" expected="$2"
    shift 2
    status=0
    (cd "$folder" && "$converter" "$@") >"$work/out" 2>&1 || status=$?
    [ "$status" -eq "$expected" ] || fail "in $(basename "$folder"): $* gave exit $status, not $expected: $(cat "$work/out")"
}

# One file, however its case is spelled: refused, and nothing made.
for args in "-o X.h -d x.h" "-o out/Web.h -d OUT/web.h" "-o new/../X.h -d x.h" "--form c --source web.c -o WEB.C"; do
    # shellcheck disable=SC2086
    run "$folding" 2 $args Index.html
    grep -q "orvane-convert: " "$work/out" || fail "$args: no reason given"
    [ "$(ls "$backing")" = "Index.html" ] || fail "$args left: $(ls "$backing")"
done
# Names that differ by more than case are two files there too.
run "$folding" 0 -o a.h -d b.h Index.html
[ -f "$backing/a.h" ] && [ -f "$backing/b.h" ] || fail "a.h and b.h were not both written"

# Where case is kept, X.h and x.h are two files.
run "$keeping" 0 -o X.h -d x.h Index.html
[ -f "$keeping/X.h" ] && [ -f "$keeping/x.h" ] || fail "X.h and x.h were not both written where case is kept"

[ "$failures" -eq 0 ] || exit 1
echo "passed"
