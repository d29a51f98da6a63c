#!/bin/sh
# The release's files agree with the program: the changelog, the AppStream release list and the
# man page carry the project's version, and the man page explains every option --help lists.
# usage: release_files.sh WAKEBLADE VERSION SOURCE_DIR
set -u
program=$1
version=$2
source=$3
status=0
fail() { echo "release_files: $*"; status=1; }

[ "$("$program" --version)" = "wakeblade $version" ] || fail "--version prints \"$("$program" --version)\", not \"wakeblade $version\""
head_entry=$(grep -m1 '^## ' "$source/CHANGELOG.md")
case "$head_entry" in "## $version "*) ;; *) fail "CHANGELOG.md's newest entry is \"$head_entry\", not $version" ;; esac
newest_release=$(grep -m1 -o '<release version="[^"]*"' "$source/packaging/org.example.wakeblade.Wakeblade.metainfo.xml")
[ "$newest_release" = "<release version=\"$version\"" ] || fail "the metainfo's newest release is $newest_release, not $version"
grep -q "^\.TH WAKEBLADE 6 \"[^\"]*\" \"Wakeblade $version\"" "$source/packaging/wakeblade.6" ||
    fail "the man page's heading does not name Wakeblade $version"

manual=$(sed 's/\\-/-/g' "$source/packaging/wakeblade.6")
for option in $("$program" --help | grep -o -- '^  --[a-z-]*'); do
    echo "$manual" | grep -q -- "^\.B[IR]* $option\b" || fail "the man page does not explain $option"
done
exit "$status"
