#!/usr/bin/env bash
# The Debian package on this machine: dpkg -i installs it, the installed game runs headless
# from an unrelated folder and prints its version, dpkg -r removes it, and nothing of it is left
# outside the player's own save folder. Needs root (or sudo); the machine ends as it began.
# usage: install_run_remove.sh PACKAGE.deb
set -euo pipefail
deb=$(realpath "$1")
fail() { echo "install_run_remove: $*" >&2; exit 1; }
if [[ $(id -u) -eq 0 ]]; then as_root=(); else as_root=(sudo); fi
version=$(dpkg-deb -f "$deb" Version)
if dpkg-query -W -f='${Status}' wakeblade 2>/dev/null | grep -q "ok installed"; then
  fail "wakeblade is already installed here; remove it first (the test installs and removes its own)"
fi

# dpkg is the whole machine's: wait for another install to finish rather than fail.
dpkg_waiting() {
  local log
  log=$(mktemp)
  for _ in $(seq 120); do
    if "${as_root[@]}" dpkg "$@" >"$log" 2>&1; then cat "$log"; rm -f "$log"; return 0; fi
    if ! grep -q "lock" "$log"; then cat "$log" >&2; rm -f "$log"; return 1; fi
    sleep 5
  done
  cat "$log" >&2; rm -f "$log"; return 1
}

work=$(mktemp -d /tmp/wakeblade-package-test.XXXXXX)
installed=0
cleanup() {
  ((installed)) && dpkg_waiting -r wakeblade >/dev/null 2>&1
  rm -rf "$work"
}
trap cleanup EXIT

dpkg_waiting -i "$deb" >/dev/null || fail "dpkg -i $deb failed"
installed=1
mapfile -t owned < <(dpkg-query -L wakeblade)
((${#owned[@]} > 0)) || fail "dpkg lists no files for wakeblade"

# A player's run, from a folder that has nothing to do with the game, with a home of its own so
# that anything written outside the given save folder would show.
mkdir -p "$work/elsewhere" "$work/home" "$work/save"
cd "$work/elsewhere"
out=$(HOME="$work/home" XDG_DATA_HOME= /usr/games/wakeblade --headless --frames 300 --data-dir "$work/save" 2>&1) ||
  fail "the installed game failed: $out"
grep -q "^frame 0: scene Intro" <<<"$out" || fail "the installed game did not open its intro: $out"
[[ "$(/usr/games/wakeblade --version)" == "wakeblade $version" ]] ||
  fail "--version prints \"$(/usr/games/wakeblade --version)\", not \"wakeblade $version\""
[[ -z "$(ls -A "$work/home")" ]] || fail "the run wrote outside its save folder: $(find "$work/home")"
cd /

dpkg_waiting -r wakeblade >/dev/null || fail "dpkg -r wakeblade failed"
installed=0
status=$(dpkg-query -W -f='${Status}' wakeblade 2>/dev/null || true)
[[ -z $status || $status == *not-installed ]] || fail "dpkg still knows wakeblade as \"$status\""
left=()
for path in "${owned[@]}"; do
  [[ -e $path ]] || continue
  # A folder shared with other packages (/usr/share/icons/hicolor/48x48/apps) stays.
  if [[ -d $path ]] && dpkg-query -S "$path" >/dev/null 2>&1; then continue; fi
  [[ $path == /. || $path == / || $path == /usr || $path == /usr/games || $path == /usr/share ]] && continue
  left+=("$path")
done
((${#left[@]} == 0)) || fail "dpkg -r left these behind: ${left[*]}"
echo "install_run_remove: wakeblade $version installed, ran from $work/elsewhere, removed, nothing left"
