#!/bin/sh
# `cmake --install` end to end: the installed program, started from another folder, reads the
# installed data (not the source tree's), and everything a desktop needs is in its place.
# usage: installed_run.sh BUILD_DIR VERSION WORK_DIR
set -u
build=$1
version=$2
work=$3
fail() { echo "installed_run: $*"; exit 1; }

rm -rf "$work"
mkdir -p "$work/elsewhere"
cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" || fail "cmake --install failed: $(cat "$work/install.log")"
program="$work/prefix/games/wakeblade"
data="$work/prefix/share/games/wakeblade"
id=org.example.wakeblade.Wakeblade
for file in "$program" "$data/scenes/Menu.json" "$data/texts.json" \
    "$work/prefix/share/applications/$id.desktop" "$work/prefix/share/metainfo/$id.metainfo.xml" \
    "$work/prefix/share/man/man6/wakeblade.6"; do
    [ -f "$file" ] || fail "not installed: $file"
done
for size in 16 24 32 48 64 128 256 512; do
    [ -s "$work/prefix/share/icons/hicolor/${size}x${size}/apps/$id.png" ] || fail "no ${size}x${size} icon"
done

# The installed copy of the data is the one read: a text changed there shows.
sed 's/"Play": {"English": "Play"/"Play": {"English": "Play from the installed data"/' \
    "$data/texts.json" >"$work/texts.json" && mv "$work/texts.json" "$data/texts.json"
cd "$work/elsewhere" || exit 1
"$program" --list-texts | grep -q "English: Play from the installed data" ||
    fail "the installed program did not read its installed data"
out=$("$program" --headless --frames 300 --data-dir "$work/save" 2>&1) || fail "headless run failed: $out"
echo "$out" | grep -q "frame 0: scene Intro" || fail "the intro did not open: $out"
[ "$("$program" --version)" = "wakeblade $version" ] || fail "--version says $("$program" --version)"

# Without the installed data the program falls back to the build tree's; with neither it would
# name both places (see AssetLocatorTest). A wrong --assets folder is named as such.
out=$("$program" --headless --frames 1 --assets "$work/elsewhere" 2>&1) && fail "an empty --assets folder was accepted"
echo "$out" | grep -q -- "--assets $work/elsewhere: no game data there" || fail "unclear message: $out"
echo "installed_run: the installed program runs from $work/elsewhere on its installed data"
