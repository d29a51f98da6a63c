#!/bin/sh
# Fullscreen and back under a real X server with a window manager, on screens of the sizes
# the window-placement test knows: the window comes back whole on the screen, frame included.
# usage: window_fullscreen.sh FRONTEND_TESTS WINDOW_KILLER WORK_DIR
set -u
tests=$1
killer=$2
work=$3
skip=77

if [ "${WINDOW_FULLSCREEN_SCREEN:-}" = "" ]; then
    if ! command -v xvfb-run >/dev/null 2>&1 || ! command -v openbox >/dev/null 2>&1; then
        echo "skipped: xvfb-run or openbox is not installed"
        exit "$skip"
    fi
    rm -rf "$work"
    mkdir -p "$work"
    failed=0
    for screen in 1920x1080 1280x720 640x360 1366x768 800x1280 1024x768; do
        WINDOW_FULLSCREEN_SCREEN=$screen xvfb-run -a -s "-screen 0 ${screen}x24" sh "$0" "$@" ||
            failed=1
    done
    exit "$failed"
fi

unset SDL_VIDEODRIVER
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
openbox >"$work/openbox-$WINDOW_FULLSCREEN_SCREEN.log" 2>&1 &
manager=$!
if ! "$killer" manager; then
    echo "$WINDOW_FULLSCREEN_SCREEN: openbox never took over the display"
    kill "$manager"
    exit 1
fi
WAKEBLADE_REAL_SCREEN=1 "$tests" \
    --gtest_filter='WindowTest.LeavingFullscreenGivesBackAWindowThatFitsTheScreenWithItsFrame' \
    --gtest_brief=1
status=$?
kill "$manager"
[ "$status" -eq 0 ] || echo "$WINDOW_FULLSCREEN_SCREEN: leaving fullscreen left the window off the screen"
exit "$status"
