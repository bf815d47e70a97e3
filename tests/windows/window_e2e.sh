#!/bin/sh
# End to end on Windows: the real orvane.exe under wine in Japanese, copied
# into a copy of the sample web project, on its own X server, driven by the
# keyboard as a user would.
#
# First run: adds a file and runs the conversion, whose header must be the
# reference converter's byte for byte; removes the file again; the close box
# (Alt+F4) asks to save, Cancel keeps the window, Yes saves through the Save
# As dialog and ends the program.
# Second run: Open, a recent-file entry and the About box, then Exit; the
# recent-file list in the registry holds them in order.
# Third run: /Unregister removes this copy's profile and shell registration
# from the registry, and another program's key beside the profile stays.
#
# Skipped (status 77) when the build made no orvane.exe.
#
# Usage: window_e2e.sh REFERENCE-CONVERTER SAMPLE-FOLDER [ORVANE.EXE]
#   REFERENCE-CONVERTER: the Linux orvane-convert, or orvane-convert.exe
set -eu
REFERENCE=$1
SAMPLE=$2
ORVANE=${3:-}
if [ -z "$ORVANE" ]; then
    echo "window e2e: skipped: this build made no orvane.exe (the Windows window is not built yet)"
    exit 77
fi
WORK=$(mktemp -d "${TMPDIR:-/tmp}/orvane-wine-e2e.XXXXXX")
XVFB_PID=
APP_PID=

fail() {
    printf "window e2e: %s\n" "$*" >&2
    if [ -s "$WORK/orvane.log" ]; then
        echo "--- wine's output:" >&2
        cat "$WORK/orvane.log" >&2
    fi
    exit 1
}
. "$(dirname "$0")/wine_registry.sh"
. "$(dirname "$0")/../support/x_desktop.sh"

CLASSES='HKCU\Software\Classes'
PROFILE_PARENT='HKCU\Software\アプリケーション ウィザードで生成されたローカル アプリケーション'
PROFILE="$PROFILE_PARENT\\Orvane"

# What the window writes into the prefix's registry goes with the test.
forget_orvane() {
    for key in "$PROFILE_PARENT" "$CLASSES\\Orvane.Document"; do
        wine reg delete "$key" /f >/dev/null 2>&1 || true
    done
    if [ "$(reg_value "$CLASSES\\.orvd" "" 2>/dev/null)" = Orvane.Document ]; then
        wine reg delete "$CLASSES\\.orvd" /f >/dev/null 2>&1 || true
    fi
}
cleanup() {
    end_program "$APP_PID"
    stop_desktop
    forget_orvane
    rm -rf "$WORK" || true
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

# The base folder: the sample, a file to add, and the program beside them.
BASE="$WORK/base"
mkdir -p "$BASE" "$WORK/reference"
cp -R "$SAMPLE/." "$BASE/"
printf 'p { margin: 0; }\r\n' >"$BASE/extra.css"
cp "$BASE"/* "$WORK/reference/"
cp "$ORVANE" "$BASE/orvane.exe"
windows_path() { winepath -w "$1" 2>/dev/null; }

forget_orvane
start_desktop "$WORK" 230
wine_on_desktop

# Starts orvane.exe with the arguments given in the base folder, sets
# APP_PID, and sets WINDOW to the window whose caption matches $1 once shown.
start() {
    pattern=$1
    shift
    (cd "$BASE" && exec wine ./orvane.exe "$@") >"$WORK/orvane.log" 2>&1 &
    APP_PID=$!
    WINDOW=$(wait_window "$pattern" 300) || fail "no window '$pattern' after starting orvane.exe $*"
}

# Waits for the program to end by itself, with status 0; $1 says after what.
ended() {
    wait_ended "$APP_PID" 150 "$1"
    APP_PID=
}

# Gives window $1 the keyboard focus, and gives wine the moment it takes to
# activate the window once the X focus event has come.
focus_wine() {
    focus "$1"
    sleep 0.3
}

# In dialog $1 (a caption pattern), types the full Windows path of $2 into
# the file name field, which has the focus, and confirms it.
choose_file() {
    dialog=$(wait_window "$1" 100) || fail "the dialog '$1' did not appear"
    focus_wine "$dialog"
    xdotool key ctrl+a
    xdotool type --delay 20 "$(windows_path "$2")"
    xdotool key Return
    wait_gone "$1" 100 || fail "the dialog '$1' did not close"
}

# Answers the message box (caption "Orvane") with key $1.
answer() {
    box=$(wait_window '^Orvane$' 100) || fail "no message box to answer with $1"
    focus_wine "$box"
    xdotool key "$1"
    wait_gone '^Orvane$' 50 || fail "the message box did not close on $1"
}

# Runs the reference converter with the arguments given.
reference() {
    case $REFERENCE in
    *.exe) wine "$REFERENCE" "$@" 2>/dev/null ;;
    *) "$REFERENCE" "$@" ;;
    esac
}

# The conversion's header for the sources given, as the reference converter
# writes it from the same files.
expected_header() {
    (cd "$WORK/reference" && reference --form exact -o site.h "$@") >/dev/null \
        || fail "the reference converter failed"
    cat "$WORK/reference/site.h"
}

### First run: Add, Run, Remove, the save prompt.
start '^Orvane - setting\.orvd$'
MAIN=$WINDOW
xdotool search --onlyvisible --name '^Orvane$' >/dev/null 2>&1 && fail "a message box is open beside the main window"

# The list has the focus at start; the next control is 追加.
focus_wine "$MAIN"
xdotool key Tab space
choose_file '^開く$' "$BASE/extra.css"
# Back on 追加: 削除 is disabled, so the output box, then 変換実行.
focus_wine "$MAIN"
xdotool key Tab Tab space
wait_window '^Orvane$' 100 >/dev/null || fail "no completion message after 変換実行"
expected_header index.html style.css app.js favicon.ico extra.css >"$WORK/expected.h"
cmp "$BASE/site.h" "$WORK/expected.h" || fail "site.h differs from the reference converter's header"
answer Return

# 削除: back to the list, select its last line, and press the button. The
# line is reached with Down: wine's list box takes End to the first line.
focus_wine "$MAIN"
xdotool key shift+Tab shift+Tab shift+Tab
xdotool key --delay 100 Down Down Down Down Down Down
xdotool key Tab Tab space
sleep 0.5

# The close box asks to save; Cancel keeps the window.
focus_wine "$MAIN"
xdotool key alt+F4
answer Escape
sleep 0.5
kill -0 "$APP_PID" 2>/dev/null || fail "Cancel in the save prompt did not keep the program"
xdotool search --onlyvisible --name '^Orvane - setting\.orvd$' >/dev/null || fail "the main window went after Cancel"

# Yes, with no file yet: the Save As dialog, then the program ends.
focus_wine "$MAIN"
xdotool key alt+F4
answer y
choose_file '^名前を付けて保存$' "$BASE/saved.orvd"
ended "after saving at the prompt"
[ "$(cd "$BASE" && reference -l saved.orvd)" = "$(cd "$BASE" && reference -l setting.orvd)" ] \
    || fail "saved.orvd does not list the sample's files after 追加 and 削除"
reg_expect "$PROFILE\\Recent File List" File1 "$(windows_path "$BASE/saved.orvd")"

### Second run: Open, a recent-file entry, the About box, Exit.
cp "$BASE/saved.orvd" "$BASE/other.orvd"
start '^Orvane - setting\.orvd$'
MAIN=$WINDOW
focus_wine "$MAIN"
xdotool key ctrl+o
choose_file '^開く$' "$BASE/other.orvd"
# The list is now other.orvd, saved.orvd: the second entry opens saved.orvd.
focus_wine "$MAIN"
xdotool key alt+f
sleep 0.5
xdotool key 2
sleep 0.5
# The About box, from the executable's own dialog template: Return is OK.
focus_wine "$MAIN"
xdotool key alt+h
sleep 0.5
xdotool key a
about=$(wait_window '^バージョン情報 Orvane$' 100) || fail "no About box after ヘルプ, バージョン情報"
focus_wine "$about"
xdotool key Return
wait_gone '^バージョン情報 Orvane$' 50 || fail "the About box did not close on Return"
focus_wine "$MAIN"
xdotool key alt+f
sleep 0.5
xdotool key x
ended "after Exit"
reg_expect "$PROFILE\\Recent File List" File1 "$(windows_path "$BASE/saved.orvd")"
reg_expect "$PROFILE\\Recent File List" File2 "$(windows_path "$BASE/other.orvd")"
reg_value "$CLASSES\\Orvane.Document\\shell\\open\\command" "" | grep -q 'orvane\.exe' \
    || fail "no shell registration after a start"
# The document's icon is the executable's second.
reg_value "$CLASSES\\Orvane.Document\\DefaultIcon" "" | grep -q 'orvane\.exe"*,1$' \
    || fail "the document's icon is not orvane.exe's icon 1: $(reg_value "$CLASSES\\Orvane.Document\\DefaultIcon" "")"

### Third run: /Unregister.
# It takes back this copy's profile and registration, and leaves another
# program's key under the same registry key.
wine reg add "$PROFILE_PARENT\\Other" /v Kept /d yes /f >/dev/null 2>&1 || fail "could not write another program's key"
start '^Orvane$' /Unregister
answer Return
ended "after /Unregister"
reg_absent "$PROFILE"
reg_expect "$PROFILE_PARENT\\Other" Kept yes
reg_absent "$CLASSES\\Orvane.Document"
reg_absent "$CLASSES\\.orvd"

echo "window e2e: passed"
