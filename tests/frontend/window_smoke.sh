#!/bin/sh
# The window build end to end: the real program renders the first level offscreen for 150
# ticks, writes a screenshot, and the checker judges it as a person would.
# usage: window_smoke.sh WAKEBLADE SCREENSHOT_CHECK WORK_DIR
set -u
game=$1
checker=$2
work=$3
no_window=3  # the program's exit status when it cannot open an OpenGL 3.3 window
skip=77

rm -rf "$work"
mkdir -p "$work/data"
"$game" --scene MapStart --frames 150 --data-dir "$work/data" --screenshot "$work/first-level.png"
status=$?
if [ "$status" -eq "$no_window" ]; then
    echo "skipped: this machine has no OpenGL 3.3 to draw with (see the message above)"
    exit "$skip"
fi
if [ "$status" -ne 0 ]; then
    echo "wakeblade failed with exit status $status"
    exit 1
fi
exec "$checker" "$work/first-level.png"
