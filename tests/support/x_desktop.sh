# A desktop for real windows: an X server of its own, and waits for the
# programs and windows shown on it, windows found by their captions.
# Sourced by the real-window tests, screenshots and benchmarks; needs fail()
# from the sourcing script.
#
# start_desktop FOLDER [SECONDS] starts Xvfb, keeps its output in FOLDER,
# exports DISPLAY and sets XVFB_PID; should the script be killed outright,
# the server still ends after SECONDS (default an hour): a test gives its
# time limit. stop_desktop ends the X server, after the script has ended its
# programs.

start_desktop() {
    command -v Xvfb >/dev/null || fail "Xvfb is not installed (scripts/setup-deps installs it)"
    command -v xdotool >/dev/null || fail "xdotool is not installed (scripts/setup-deps installs it)"
    # The server writes its display number once it is ready.
    timeout "${2:-3600}" Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$1/display" 2>"$1/xvfb.log" &
    XVFB_PID=$!
    tries=0
    while [ ! -s "$1/display" ]; do
        tries=$((tries + 1))
        [ "$tries" -lt 100 ] || fail "Xvfb did not start: $(cat "$1/xvfb.log")"
        kill -0 "$XVFB_PID" 2>/dev/null || fail "Xvfb ended: $(cat "$1/xvfb.log")"
        sleep 0.1
    done
    DISPLAY=":$(cat "$1/display")"
    export DISPLAY
    unset WAYLAND_DISPLAY
}

# For wine's programs: ends the wine server kept from earlier ones, whose
# desktop lies on another display or none, so that the next program makes
# its desktop on this one.
wine_on_desktop() {
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
}

# start_wine_desktop FOLDER [SECONDS]: start_desktop, with a wine server on
# it. end_wine_desktop lets the prefix's own processes (wine's desktop) end
# with the display, and ends it.
start_wine_desktop() {
    start_desktop "$@"
    wine_on_desktop
}
end_wine_desktop() {
    timeout 20 wineserver -w 2>/dev/null || true
    stop_desktop
}

stop_desktop() {
    end_program "${XVFB_PID:-}"
    XVFB_PID=
}

# Ends the program whose process id is $1, if it still runs.
end_program() {
    if [ -n "$1" ] && kill -0 "$1" 2>/dev/null; then
        kill "$1" 2>/dev/null || true
        wait "$1" 2>/dev/null || true
    fi
}

# Waits up to $2 tenths of a second for the program whose process id is $1
# to end by itself, and fails unless it ends with status 0; $3 says after
# what, for the message.
wait_ended() {
    tries=0
    while kill -0 "$1" 2>/dev/null; do
        tries=$((tries + 1))
        [ "$tries" -lt "$2" ] || fail "the program did not end $3"
        sleep 0.1
    done
    status=0
    wait "$1" || status=$?
    [ "$status" -eq 0 ] || fail "the program ended with status $status $3"
}

# Waits up to $2 tenths of a second for a visible window whose caption
# matches the regular expression $1, and prints its id.
wait_window() {
    tries=0
    while [ "$tries" -lt "$2" ]; do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) || true
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        tries=$((tries + 1))
        sleep 0.1
    done
    return 1
}

# Waits up to $2 tenths of a second until no visible window matches $1.
wait_gone() {
    tries=0
    while [ "$tries" -lt "$2" ]; do
        xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
        tries=$((tries + 1))
        sleep 0.1
    done
    return 1
}

# How many windows of the program whose process id is $1 are visible now.
visible_windows() {
    xdotool search --onlyvisible --pid "$1" 2>/dev/null | wc -l
}

# Waits up to five seconds until the program whose process id is $1 shows
# more than $2 windows (a menu that opened, say); $3 names it for the message.
wait_more_windows() {
    tries=0
    until [ "$(visible_windows "$1")" -gt "$2" ]; do
        tries=$((tries + 1))
        [ "$tries" -lt 50 ] || fail "$3 did not open"
        sleep 0.1
    done
}

# Gives window $1 the keyboard focus: without a window manager nothing
# else does. The server has moved the focus when this returns, and the keys
# sent after it reach the program behind the focus change.
focus() {
    timeout 5 xdotool windowfocus --sync "$1" || fail "window $1 did not take the focus"
}
