#!/bin/sh
# End to end: the real orvane, copied into a temporary copy of the sample
# web project as ./scripts/run lays it out, with its own profile and data
# folders, on its own X server, driven by the keyboard as a user would.
# Checks that the window opens on the sample's list with no message first,
# runs the conversion and checks the header's bytes, dismisses the message,
# saves with Save As, leaves through the File menu, and checks the
# recent-file list in the profile; then unregisters this copy.
#
# Usage: orvane_e2e.sh PATH-TO-ORVANE SAMPLE-FOLDER
set -eu

ORVANE=$1
SAMPLE=$2
WORK=$(mktemp -d "${TMPDIR:-/tmp}/orvane-e2e.XXXXXX")
XVFB_PID=
APP_PID=

cleanup() {
    end_program "$APP_PID"
    stop_desktop
    rm -rf "$WORK" || true
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

fail() {
    echo "e2e: $*" >&2
    if [ -f "$WORK/orvane.log" ]; then
        echo "--- orvane's output:" >&2
        cat "$WORK/orvane.log" >&2
    fi
    exit 1
}

. "$(dirname "$0")/../support/x_desktop.sh"

# Opens the File menu with Alt+F in the main window $1, waits up to five
# seconds for the menu's window, and chooses the item with mnemonic $2.
file_menu() {
    focus "$1"
    before=$(visible_windows "$APP_PID")
    xdotool key alt+f
    wait_more_windows "$APP_PID" "$before" "the File menu"
    xdotool key "$2"
}

# Prints the header that the sample's list (output site.h) gives for the
# sources named as arguments: one block per source, rows of 32 decimal bytes,
# CR LF line ends.
expected_header() {
    for source in "$@"; do
        stem=${source%.*}
        od -An -v -tu1 "$BASE/$source" | awk -v name="site_${stem}_${source##*.}" '
            { for (i = 1; i <= NF; i++) bytes[n++] = $i }
            END {
                printf "const char %s[ %d] = {\r\n", name, n
                for (i = 0; i < n; i++)
                    printf "%s%s", bytes[i], (i == n - 1 ? "\r\n" : i % 32 == 31 ? ",\r\n" : ",")
                printf "};\r\n"
            }'
    done
}

# The base folder: the sample and a copy of the program beside it.
BASE="$WORK/base"
mkdir -p "$BASE" "$WORK/config" "$WORK/data" "$WORK/runtime"
chmod 700 "$WORK/runtime"
cp -R "$SAMPLE/." "$BASE/"
cp "$ORVANE" "$BASE/orvane"
# The desktop's database updates only record that they were asked for.
mkdir "$WORK/bin"
for tool in update-mime-database update-desktop-database; do
    printf '#!/bin/sh\necho "%s $*" >>"%s"\n' "$tool" "$WORK/updates.log" >"$WORK/bin/$tool"
    chmod +x "$WORK/bin/$tool"
done
: >"$WORK/updates.log"
PATH="$WORK/bin:$PATH"
export PATH

start_desktop "$WORK" 110
export QT_QPA_PLATFORM=xcb
export XDG_CONFIG_HOME="$WORK/config" XDG_DATA_HOME="$WORK/data" XDG_RUNTIME_DIR="$WORK/runtime"

(cd "$BASE" && exec ./orvane) >"$WORK/orvane.log" 2>&1 &
APP_PID=$!

# The sample's list loads without a word: a settings file that failed to
# load would show its message, before or beside the main window.
if ! MAIN=$(wait_window '^Orvane - ' 150); then
    xdotool search --onlyvisible --name '^Orvane$' >/dev/null 2>&1 && fail "a message box came instead of the main window"
    fail "the main window did not appear"
fi
CAPTION=$(xdotool getwindowname "$MAIN")
[ "$CAPTION" = "Orvane - setting.orvd" ] || fail "caption is '$CAPTION'"
xdotool search --onlyvisible --name '^Orvane$' >/dev/null 2>&1 && fail "a message box is open beside the main window"

# Run: the list has the focus at start; Tab goes to Add, the output box
# (Remove is disabled), then the Run button, which Return presses.
focus "$MAIN"
xdotool key Tab Tab Tab Return
BOX=$(wait_window '^Orvane$' 100) || fail "no completion message after Run"
expected_header index.html style.css app.js favicon.ico >"$WORK/expected.h"
cmp "$BASE/site.h" "$WORK/expected.h" || fail "site.h differs from the expected header"
focus "$BOX"
xdotool key Return
wait_gone '^Orvane$' 50 || fail "the completion message did not close"

# Save As: the dialog proposes the settings file; another name is typed.
file_menu "$MAIN" a
DIALOG=$(wait_window '^名前を付けて保存$' 100) || fail "the Save As dialog did not appear"
focus "$DIALOG"
xdotool key ctrl+a
xdotool type --delay 20 saved.orvd
xdotool key Return
wait_window '^Orvane - saved\.orvd$' 100 >/dev/null || fail "the caption did not follow the save"
cmp "$BASE/saved.orvd" "$BASE/setting.orvd" || fail "saved.orvd does not hold the settings' list"

# Exit through the File menu; the program ends by itself.
file_menu "$MAIN" x
wait_ended "$APP_PID" 150 "after Exit"
APP_PID=

INI="$XDG_CONFIG_HOME/アプリケーション ウィザードで生成されたローカル アプリケーション/Orvane.ini"
[ -f "$INI" ] || fail "no profile at $INI"
grep -qx '\[Recent%20File%20List\]' "$INI" || fail "no recent-file section in: $(cat "$INI")"
grep -qxF "File1=$BASE/saved.orvd" "$INI" || fail "saved.orvd does not top the recent-file list: $(cat "$INI")"

grep -qxF "Exec=$BASE/orvane %f" "$XDG_DATA_HOME/applications/orvane.desktop" ||
    fail "the desktop entry does not start this executable"
[ -f "$XDG_DATA_HOME/icons/hicolor/48x48/apps/orvane.png" ] &&
    [ -f "$XDG_DATA_HOME/icons/hicolor/32x32/mimetypes/application-x-orvane.png" ] ||
    fail "the desktop entry's and the document type's icons are not installed"

# Runs "orvane /Unregister" and answers its message; the program then ends.
unregister() {
    (cd "$BASE" && exec ./orvane /Unregister) >"$WORK/orvane.log" 2>&1 &
    APP_PID=$!
    BOX=$(wait_window '^Orvane$' 150) || fail "no message after /Unregister"
    focus "$BOX"
    xdotool key Return
    wait_ended "$APP_PID" 100 "after /Unregister"
    APP_PID=
}

# /Unregister takes back this copy's desktop files and the recent-file list,
# and leaves another program's entry alone.
OTHER="$XDG_DATA_HOME/applications/other.desktop"
printf '[Desktop Entry]\nType=Application\nName=Other\nExec=/usr/bin/other %%f\n' >"$OTHER"
cp "$OTHER" "$WORK/other.desktop"
unregister
LEFT=$(cd "$XDG_DATA_HOME" && find applications icons mime/packages -type f | grep -vx 'applications/other.desktop') ||
    true
[ -z "$LEFT" ] || fail "/Unregister left: $LEFT"
for update in "update-mime-database $XDG_DATA_HOME/mime" "update-desktop-database $XDG_DATA_HOME/applications"; do
    tries=0
    until [ "$(grep -cxF "$update" "$WORK/updates.log")" -ge 2 ]; do
        tries=$((tries + 1))
        [ "$tries" -lt 50 ] || fail "no '$update' after registering and after unregistering: $(cat "$WORK/updates.log")"
        sleep 0.1
    done
done
cmp "$OTHER" "$WORK/other.desktop" || fail "/Unregister changed another program's entry"
[ ! -e "$INI" ] || fail "/Unregister left the profile"

# With nothing registered, /Unregister registers nothing either.
rm -rf "$XDG_DATA_HOME"
unregister
[ ! -e "$XDG_DATA_HOME" ] || fail "/Unregister wrote: $(cd "$XDG_DATA_HOME" && find . -type f)"

echo "e2e: passed"
