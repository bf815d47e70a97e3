#!/bin/sh
# orvane.exe holds every dialog, menu, accelerator table and string of the
# resource script written from res/'s tables (whose currency the Linux build
# checks): each resource that windres reads back from the script alone is
# found, byte for byte as windres writes it out, among the executable's.
# Usage: resources_test.sh WINDRES RESOURCE_SCRIPT ORVANE_EXE
set -eu
windres="$1"
script="$2"
exe="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$windres" "$script" -O res -o "$work/script.res"
"$windres" -i "$work/script.res" -O rc -o "$work/script.rc"
"$windres" -i "$exe" -J coff -O rc -o "$work/exe.rc"
python3 - "$work/script.rc" "$work/exe.rc" <<'PY'
import re
import sys
# A compiled script keeps memory flags that an executable has no room for;
# windres names each resource in a comment and states its language when it
# changes.
def resources(name):
    text = open(name, encoding="utf-8").read().replace(" MOVEABLE PURE DISCARDABLE", "")
    text = re.sub(r"/\*.*?\*/", "", text, flags=re.S)
    return [b.strip() for b in re.sub(r"^LANGUAGE .*$", "", text, flags=re.M).split("\n\n") if b.strip()]
script, exe = resources(sys.argv[1]), "\n\n".join(resources(sys.argv[2]))
kinds = {kind: sum(bool(re.match(r"(\d+ )?%s\b" % kind, b)) for b in script)
         for kind in ("DIALOGEX", "MENU", "ACCELERATORS", "STRINGTABLE")}
missing = [b for b in script if b not in exe]
if missing or not all(kinds.values()):
    sys.exit("orvane.exe lacks resources of the script (%s):\n%s" % (kinds, "\n\n".join(missing)))
if "LANGUAGE 17, 1" not in open(sys.argv[2], encoding="utf-8").read():
    sys.exit("orvane.exe's resources are not Japanese")
print("orvane.exe holds the script's %d resources: %s" % (len(script), kinds))
PY
