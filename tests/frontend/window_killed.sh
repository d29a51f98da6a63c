#!/bin/sh
# The game's window ended from outside, under a real X server: closed as a window manager's
# close button does, destroyed by another client (XDestroyWindow), and its connection cut
# (xkill). Each way the game ends as the close does: exit status 0, no X error on the
# console, and the window's size (960x540, as the killer left it) remembered.
# usage: window_killed.sh WAKEBLADE WINDOW_KILLER WORK_DIR
set -u
game=$1
killer=$2
work=$3
skip=77

if [ "${WINDOW_KILLED_INSIDE:-}" = "" ]; then
    if ! command -v xvfb-run >/dev/null 2>&1; then
        echo "skipped: xvfb-run is not installed"
        exit "$skip"
    fi
    rm -rf "$work"
    mkdir -p "$work"
    WINDOW_KILLED_INSIDE=1 exec xvfb-run -a -s "-screen 0 1280x720x24" sh "$0" "$@"
fi

# A real X server, not the offscreen driver. After a cut connection the window's resources
# are left to the end of the process on purpose: leaks are not what this checks.
unset SDL_VIDEODRIVER
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
failed=0
close_every_way() {  # $1: what manages the windows
    for how in close destroy kill; do
        log="$work/$1-$how.log"
        timeout -k 10 60 "$game" --scene MapStart --data-dir "$work/$1-$how" >"$log" 2>&1 &
        running=$!
        if ! "$killer" "$how" Wakeblade; then
            echo "$1, $how: the game's window was not found"
            kill "$running" 2>/dev/null
            wait "$running"
            failed=1
            continue
        fi
        wait "$running"
        status=$?
        if [ "$status" -ne 0 ]; then
            echo "$1, $how: wakeblade ended with exit status $status"
            failed=1
        fi
        if ! grep -qs 960 "$work/$1-$how/window.json"; then
            echo "$1, $how: the window's size was not remembered"
            failed=1
        fi
        if grep -q "X Error\|X connection\|XIO" "$log"; then
            echo "$1, $how: the console shows an X error"
            failed=1
        fi
        cat "$log"
    done
}

close_every_way "no window manager"
# A window manager frames the window and changes what SDL meets when it closes. The game
# does not need one, but scripts/setup installs openbox for this test; where it is missing,
# the cases run without a window manager only.
if command -v openbox >/dev/null 2>&1; then
    openbox >"$work/openbox.log" 2>&1 &
    manager=$!
    if "$killer" manager; then
        close_every_way "openbox"
    else
        echo "openbox never took over the display:"
        cat "$work/openbox.log"
        failed=1
    fi
    kill "$manager"
else
    echo "openbox is not installed: the cases ran without a window manager only"
fi
exit "$failed"
