#!/bin/sh
# The per-user installer under wine, in silent mode as a deployment script
# runs it: installs the programs into the user's programs folder with the
# Start menu entry, the .orvd association and the uninstall entry, all under
# HKEY_CURRENT_USER; an .orvd that another program owns stays that program's;
# and the silent uninstaller leaves no file and no key of Orvane behind, the
# window's recent-file list included.
#
# The installer is built here from the package's own script and defines.
# Without orvane.exe in the build, a stand-in takes its place so that the
# entry and the association are still checked.
#
# Usage: installer_test.sh MAKENSIS ORVANE.NSI SETTINGS-FILE MAKENSIS-DEFINES...
#   SETTINGS-FILE: a list for the installed window to open
set -eu
MAKENSIS=$1
NSI=$2
SAMPLE_LIST=$3
shift 3
WORK=$(mktemp -d "${TMPDIR:-/tmp}/orvane-installer.XXXXXX")
trap 'rm -rf "$WORK"' EXIT

fail() {
    printf "installer test: %s\n" "$*" >&2
    exit 1
}
. "$(dirname "$0")/wine_registry.sh"

CLASSES='HKCU\Software\Classes'
UNINSTALL='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Orvane'
PROFILE_PARENT='HKCU\Software\アプリケーション ウィザードで生成されたローカル アプリケーション'

convert= window= version=
for define in "$@"; do
    case $define in
    -DCONVERT_EXE=*) convert=${define#-DCONVERT_EXE=} ;;
    -DWINDOW_EXE=*) window=${define#-DWINDOW_EXE=} ;;
    -DVERSION=*) version=${define#-DVERSION=} ;;
    esac
done
[ -n "$convert" ] && [ -n "$version" ] || fail "the defines name no CONVERT_EXE or VERSION"
stand_in=
if [ -z "$window" ]; then
    echo "orvane.exe is not built: a copy of orvane-convert.exe stands in for it"
    stand_in=yes
    window="$WORK/orvane.exe"
    cp "$convert" "$window"
    set -- "$@" "-DWINDOW_EXE=$window"
fi
"$MAKENSIS" -V2 "$@" "-DOUTFILE=$WORK/setup.exe" "$NSI" >"$WORK/makensis.log" 2>&1 \
    || { cat "$WORK/makensis.log" >&2; fail "makensis failed"; }

if wine reg query "$UNINSTALL" >/dev/null 2>&1; then
    fail "Orvane is already installed in this wine prefix ($WINEPREFIX)"
fi

# Runs the installer silently; wine returns when it has finished.
install_silently() {
    wine "$1" /S >/dev/null 2>&1 || fail "$1 /S failed"
}

# Runs the uninstaller $1 silently. It copies itself elsewhere and returns
# at once; its folder goes last, so the wait ends when that is gone or the
# uninstaller has had its time.
uninstall_silently() {
    wine "$1" /S >/dev/null 2>&1 || fail "$1 /S failed"
    tries=0
    while [ -e "$(dirname "$1")" ] && [ "$tries" -lt 300 ]; do
        tries=$((tries + 1))
        sleep 0.1
    done
}

# Installs, checks every file and key, uninstalls and checks that Orvane's
# are gone. $1: the .orvd extension's default value before installing, or
# empty for none; it must be the same after installing.
install_round() {
    owner=$1
    install_silently "$WORK/setup.exe"
    location=$(reg_value "$UNINSTALL" InstallLocation)
    case $location in
    *'\AppData\Local\Programs\Orvane') ;;
    *) fail "installed into $location, not the user's programs folder" ;;
    esac
    dir=$(winepath -u "$location" 2>/dev/null)
    cmp "$convert" "$dir/orvane-convert.exe" || fail "orvane-convert.exe was not installed"
    cmp "$window" "$dir/orvane.exe" || fail "orvane.exe was not installed"
    [ -f "$dir/uninstall.exe" ] || fail "no uninstaller in $location"
    wine "$dir/orvane-convert.exe" --help >/dev/null 2>&1 || fail "the installed orvane-convert.exe does not run"
    find "$WINEPREFIX/drive_c/users" -path '*/Start Menu/Programs/Orvane.lnk' | grep -q . \
        || fail "no Start menu entry"

    reg_expect "$UNINSTALL" DisplayVersion "$version"
    reg_expect "$UNINSTALL" QuietUninstallString "\"$location\\uninstall.exe\" /S"
    reg_expect "$CLASSES\\Orvane.Document" "" Orvane.Document
    reg_expect "$CLASSES\\Orvane.Document\\shell\\open\\command" "" "\"$location\\orvane.exe\" \"%1\""
    reg_expect "$CLASSES\\Orvane.Document\\DefaultIcon" "" "$location\\orvane.exe,1"
    reg_expect "$CLASSES\\.orvd" "" "${owner:-Orvane.Document}"

    # What the window adds once it has run: its own registration of the
    # type (with its short path) and its recent-file list. The installed
    # window opens a list with /p and ends; for a stand-in the list is
    # written as the window would.
    if [ -z "$stand_in" ]; then
        cp "$SAMPLE_LIST" "$WORK/printed.orvd"
        (unset DISPLAY && wine "$dir/orvane.exe" /p "$(winepath -w "$WORK/printed.orvd" 2>/dev/null)" >/dev/null 2>&1) \
            || fail "the installed orvane.exe /p failed"
        reg_value "$PROFILE_PARENT\\Orvane\\Recent File List" File1 | grep -q 'printed\.orvd$' \
            || fail "the installed window kept no recent-file list"
    else
        wine reg add "$PROFILE_PARENT\\Orvane\\Recent File List" /v File1 /d 'C:\site\a.orvd' /f >/dev/null 2>&1 \
            || fail "could not write a recent-file list"
    fi

    uninstall_silently "$dir/uninstall.exe"
    [ ! -e "$dir" ] || fail "files were left in $location: $(ls -A "$dir")"
    ! find "$WINEPREFIX/drive_c/users" -path '*/Start Menu/Programs/Orvane.lnk' | grep -q . \
        || fail "the Start menu entry was left"
    reg_absent "$UNINSTALL"
    reg_absent "$CLASSES\\Orvane.Document"
    reg_absent "$PROFILE_PARENT"
    if [ -n "$owner" ]; then
        reg_expect "$CLASSES\\.orvd" "" "$owner"
    else
        reg_absent "$CLASSES\\.orvd"
    fi
}

install_round ""
echo "installed and uninstalled silently; nothing left"

# An .orvd that another program's type owns.
wine reg add "$CLASSES\\.orvd" /ve /d Other.Type /f >/dev/null 2>&1 || fail "could not claim .orvd"
install_round Other.Type
wine reg delete "$CLASSES\\.orvd" /f >/dev/null 2>&1
echo "another program's .orvd stayed its own"
