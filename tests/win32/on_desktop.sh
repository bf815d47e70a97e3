#!/bin/sh
# Runs a Windows test program that makes windows under wine, on an X desktop
# of its own: without a display, wine makes no window.
# Usage: on_desktop.sh PROGRAM.exe [ARGUMENTS...]
set -eu
fail() {
    echo "on_desktop: $*" >&2
    exit 1
}
. "$(dirname "$0")/../support/x_desktop.sh"
work="$(mktemp -d)"
cleanup() {
    end_wine_desktop
    rm -rf "$work"
}
trap cleanup EXIT
start_wine_desktop "$work" 300
wine "$@"
