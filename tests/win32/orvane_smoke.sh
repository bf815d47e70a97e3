#!/bin/sh
# orvane.exe's smoke test under wine: starts the window in a project folder
# on an Xvfb of its own, finds it by its caption, closes it as its close box
# does and checks that the program ended by itself with 0 and left the
# project as it was. Prints the time from start to the window shown.
# Usage: orvane_smoke.sh ORVANE_EXE EXAMPLE_SITE_FOLDER
# Needs WINEPREFIX (a booted prefix), LANG/LC_ALL ja_JP.UTF-8 with LOCPATH
# where that locale lives, as scripts/windows-build sets them.
#
# Driving orvane.exe under wine (for end-to-end tests):
#   cd PROJECT && wine ./orvane.exe [FILE.orvd | /p FILE | /Unregister]
#   (a copy of orvane.exe in the project folder: its folder is the base
#   folder, where setting.orvd is read from and written to).
# Windows, by caption (xdotool search --name):
#   "Orvane - setting.orvd"  the main window after every start, New and Open
#   "Orvane"                 every message box (出力しました, the save prompt
#                            "setting.orvd への変更を保存しますか?", the
#                            missing setting.orvd at a first start, /Unregister's
#                            "システム レジストリ エントリは削除されています。...")
#   "バージョン情報 Orvane"   the About box (button "OK"; toolbar's last button)
#   "開く", "名前を付けて保存"  the system's file dialogs of Open and Save As, and
#                            of the form's 追加 (an open dialog, "開く") and
#                            参照 (a save dialog, "名前を付けて保存")
# The form's controls, in tab order: the list of sources, 追加, 削除, the
# output header's edit box, 変換実行, 参照; the label "対象パス <base>".
# Menus: ファイル(F) 新規作成 Ctrl+N, 開く... Ctrl+O, 上書き保存 Ctrl+S,
# 名前を付けて保存(A)..., 最近使ったファイル, アプリケーションの終了(X);
# 編集(E); 表示(V) ツール バー(T), ステータス バー(S); ヘルプ(H)
# バージョン情報 Orvane(A).... Without a window manager, "xdotool key
# --window ID alt+F4" closes the main window through the save prompt, and
# clicks at screen positions reach every button (windows open at the top
# left, dialogs centred); keys sent to a message box were not seen to arrive.
set -eu
exe="$1"
site="$2"
work="$(mktemp -d)"
fail() {
    echo "orvane_smoke: $*" >&2
    exit 1
}
. "$(dirname "$0")/../support/x_desktop.sh"
cleanup() {
    end_wine_desktop
    rm -rf "$work"
}
trap cleanup EXIT
start_wine_desktop "$work" 300

mkdir "$work/project"
cp -r "$site"/. "$work/project/"
cp "$exe" "$work/project/orvane.exe"
before="$(cat "$work/project/setting.orvd" | od -An -tx1 | tr -d ' \n')"

cd "$work/project"
start="$(date +%s%N)"
wine ./orvane.exe &
program=$!
window="$(wait_window '^Orvane - setting\.orvd$' 600)" || fail "no window 'Orvane - setting.orvd' within 60 s"
shown="$(date +%s%N)"
echo "orvane_smoke: start to window shown: $(( (shown - start) / 1000000 )) ms"

xdotool key --window "$window" alt+F4
status=0
timeout 30 sh -c "while kill -0 $program 2>/dev/null; do sleep 0.2; done" || {
    echo "orvane_smoke: orvane.exe still runs 30 s after Alt+F4" >&2
    exit 1
}
wait "$program" || status=$?
[ "$status" -eq 0 ] || { echo "orvane_smoke: orvane.exe ended with $status" >&2; exit 1; }
after="$(cat setting.orvd | od -An -tx1 | tr -d ' \n')"
[ "$before" = "$after" ] || { echo "orvane_smoke: setting.orvd changed" >&2; exit 1; }
echo "orvane_smoke: passed"
