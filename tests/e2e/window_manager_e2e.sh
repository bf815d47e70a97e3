#!/bin/sh
# The real orvane under a window manager (openbox), which decides which
# window is active once dialogs close and which buttons a frame shows.
# Driven by the keyboard: 追加 a file, 変換実行, Return, Ctrl+S, Return at the
# Save As dialog and Alt+Y at its overwrite prompt, then Save As twice more
# through the File menu; after each the main window must be active again
# and take Alt+H and Alt+F4. The main frame tells the window manager that it
# is fixed in size, so that maximizing it is not offered.
# Skipped (status 77) where openbox is not installed.
#
# Usage: window_manager_e2e.sh PATH-TO-ORVANE SAMPLE-FOLDER
set -eu
if ! command -v openbox >/dev/null; then
    echo "window manager e2e: skipped: openbox is not installed (scripts/setup-deps installs it)"
    exit 77
fi
ORVANE=$1
SAMPLE=$2
WORK=$(mktemp -d "${TMPDIR:-/tmp}/orvane-wm-e2e.XXXXXX")
XVFB_PID=
WM_PID=
APP_PID=

fail() {
    printf "window manager e2e: %s\n" "$*" >&2
    exit 1
}
. "$(dirname "$0")/../support/x_desktop.sh"
cleanup() {
    end_program "$APP_PID"
    end_program "$WM_PID"
    stop_desktop
    rm -rf "$WORK" || true
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

BASE="$WORK/base"
mkdir -p "$BASE" "$WORK/config" "$WORK/data" "$WORK/runtime"
chmod 700 "$WORK/runtime"
cp -R "$SAMPLE/." "$BASE/"
printf 'p { margin: 0; }\n' >"$BASE/extra.css"
cp "$ORVANE" "$BASE/orvane"
# openbox and orvane read no configuration of the user running the test.
export XDG_CONFIG_HOME="$WORK/config" XDG_DATA_HOME="$WORK/data" XDG_RUNTIME_DIR="$WORK/runtime"
export QT_QPA_PLATFORM=xcb

start_desktop "$WORK" 110
openbox >"$WORK/openbox.log" 2>&1 &
WM_PID=$!
tries=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    tries=$((tries + 1))
    [ "$tries" -lt 100 ] || fail "openbox did not start: $(cat "$WORK/openbox.log")"
    sleep 0.1
done

(cd "$BASE" && exec ./orvane) >"$WORK/orvane.log" 2>&1 &
APP_PID=$!
MAIN=$(wait_window '^Orvane - setting\.orvd$' 150) || fail "the main window did not appear"

# Fails unless the main window becomes the active one within two seconds.
main_active() {
    tries=0
    until [ "$(xdotool getactivewindow 2>/dev/null)" = "$MAIN" ]; do
        tries=$((tries + 1))
        [ "$tries" -lt 20 ] || fail "after $1, the active window is '$(xdotool getactivewindow getwindowname 2>/dev/null || echo none)', not the main window"
        sleep 0.1
    done
}

# The Save As dialog is open: confirms the proposed name, which exists, and
# answers its overwrite prompt (captioned as the dialog) with Alt+Y.
save_over() {
    wait_window '^名前を付けて保存$' 100 >/dev/null || fail "the Save As dialog did not appear"
    xdotool key Return
    tries=0
    until [ "$(xdotool search --onlyvisible --name '^名前を付けて保存$' 2>/dev/null | wc -l)" -ge 2 ]; do
        tries=$((tries + 1))
        [ "$tries" -lt 50 ] || fail "no overwrite prompt"
        sleep 0.1
    done
    xdotool key alt+y
    wait_gone '^名前を付けて保存$' 100 || fail "Save As did not close after Alt+Y"
    main_active "Save As with the overwrite prompt"
}

main_active "the start"
# The list has the focus at start; 追加 is next.
xdotool key Tab Return
wait_window '^開く$' 100 >/dev/null || fail "追加 opened no file chooser"
xdotool type --delay 10 "$BASE/extra.css"
xdotool key Return
wait_gone '^開く$' 100 || fail "the file chooser did not close"
main_active "追加"
# 削除 is disabled: the output box, then 変換実行.
xdotool key Tab Tab Return
wait_window '^Orvane$' 100 >/dev/null || fail "no message after 変換実行"
xdotool key Return
wait_gone '^Orvane$' 50 || fail "the message did not close on Return"
main_active "the message after 変換実行"
[ -s "$BASE/site.h" ] || fail "変換実行 wrote no site.h"

xdotool key ctrl+s
save_over
for round in 2 3; do
    xdotool key alt+f
    sleep 0.3
    xdotool key a
    save_over
done

# The keyboard reaches the main window: Alt+H opens the Help menu.
before=$(visible_windows "$APP_PID")
xdotool key alt+h
wait_more_windows "$APP_PID" "$before" "the Help menu (Alt+H)"
xdotool key Escape Escape

# A fixed frame: minimum and maximum size are the same, and the window
# manager therefore offers neither resizing nor maximizing.
hints=$(xprop -id "$MAIN" WM_NORMAL_HINTS)
minimum=$(printf '%s\n' "$hints" | sed -n 's/.*minimum size: //p')
maximum=$(printf '%s\n' "$hints" | sed -n 's/.*maximum size: //p')
[ -n "$minimum" ] && [ "$minimum" = "$maximum" ] || fail "the frame is not fixed in size: $hints"
actions=$(xprop -id "$MAIN" _NET_WM_ALLOWED_ACTIONS)
case $actions in
*MAXIMIZE* | *RESIZE*) fail "the window manager offers to resize or maximize: $actions" ;;
esac

# Saved, so Alt+F4 ends the program without a question.
xdotool key alt+F4
wait_ended "$APP_PID" 100 "after Alt+F4"
APP_PID=
echo "window manager e2e: passed"
