# A desktop for real windows: an X server of its own, and waits for the
# windows shown on it, found by their captions. Sourced by the real-window
# tests, screenshots and benchmarks; needs fail() from the sourcing script.
#
# start_desktop FOLDER starts Xvfb, keeps its output in FOLDER, exports
# DISPLAY and sets XVFB_PID; stop_desktop ends the X server, after the
# script has ended its programs.

start_desktop() {
    command -v Xvfb >/dev/null || fail "Xvfb is not installed (scripts/setup-deps installs it)"
    command -v xdotool >/dev/null || fail "xdotool is not installed (scripts/setup-deps installs it)"
    # The server writes its display number once it is ready; should the
    # script be killed outright, it still ends within the hour.
    timeout 3600 Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$1/display" 2>"$1/xvfb.log" &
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

stop_desktop() {
    if [ -n "${XVFB_PID:-}" ]; then
        kill "$XVFB_PID" 2>/dev/null || true
        wait "$XVFB_PID" 2>/dev/null || true
        XVFB_PID=
    fi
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

# Gives window $1 the keyboard focus: without a window manager nothing
# else does. The program behind it (wine's in particular) activates the
# window when the X focus event arrives, a moment later.
focus() {
    timeout 5 xdotool windowfocus --sync "$1" || fail "window $1 did not take the focus"
    sleep 0.3
}
