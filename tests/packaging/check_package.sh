#!/usr/bin/env bash
# Builds benchkit_VERSION_amd64.deb from the build folder given and checks it as a Debian
# maintainer would: what it holds and depends on, its copyright file and changelog, its desktop
# entries and AppStream metadata, its manual pages, and lintian's verdict.
#   check_package.sh BUILD_FOLDER SOURCE_FOLDER
set -euo pipefail
build=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
export LC_ALL=C.UTF-8

(cd "$build" && cpack -G DEB -B "$work" > "$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$work"/benchkit_*_amd64.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || fail "no benchkit_VERSION_amd64.deb"

# Debian's checker first: any error or warning fails the test. Lintian reads overrides from the
# package itself; the package ships none.
lintian_report=$(lintian --fail-on error,warning --display-info "$deb" 2>&1) ||
  { printf '%s\n' "$lintian_report"; fail "lintian"; }
printf '%s\n' "$lintian_report" | grep -v '^running with root privileges' || true

info=$(dpkg-deb -I "$deb")
contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
field() { printf '%s\n' "$info" | sed -n "s/^ $1: //p"; }
[ "$(field Package)" = benchkit ] || fail "package name"
[ "$(field Architecture)" = amd64 ] || fail "architecture"
maintainer=$(sed -n 's/^BENCHKIT_MAINTAINER:STRING=//p' "$build/CMakeCache.txt")
[ "$(field Maintainer)" = "$maintainer" ] || fail "Maintainer '$(field Maintainer)' is not BENCHKIT_MAINTAINER '$maintainer'"

depends=$(field Depends)
for needed in libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins; do
  grep -q "\b$needed\b" <<< "$depends" || fail "Depends lacks $needed: $depends"
done
# Only runtime libraries: no development packages, no test or benchmark tools.
for unwanted in -dev gtest googletest ffmpeg sox genisoimage libcdio xorriso cmake; do
  if grep -q -- "$unwanted" <<< "$depends"; then fail "Depends names $unwanted: $depends"; fi
done

tools=(tightpack stackbind hushcut discgraft trackweld seqmend ratesieve wrapswap twincleave)
windowed=("${tools[@]:1}")
# Here-strings, not pipes: grep -q ends at its first match, and a writer still writing then is
# killed by SIGPIPE, which pipefail reports as the check failing (on a busy machine, at times).
has() { grep -qx -- "./$1" <<< "$contents"; }
for tool in "${tools[@]}"; do
  has "usr/bin/$tool" || fail "no /usr/bin/$tool"
  has "usr/share/man/man1/$tool.1.gz" || fail "no manual page for $tool"
done
for tool in "${windowed[@]}"; do
  has "usr/share/applications/org.benchkit.$tool.desktop" || fail "no desktop entry for $tool"
  has "usr/share/metainfo/org.benchkit.$tool.metainfo.xml" || fail "no AppStream metadata for $tool"
  for size in 16 24 32 48 64 128 256; do
    has "usr/share/icons/hicolor/${size}x${size}/apps/$tool.png" || fail "no ${size} px icon of $tool"
  done
done
for doc in README.md copyright changelog.gz; do
  has "usr/share/doc/benchkit/$doc" || fail "no /usr/share/doc/benchkit/$doc"
done

root=$work/root
dpkg-deb -x "$deb" "$root"
docs=$root/usr/share/doc/benchkit

# The copyright file carries LICENSE's terms word for word (indented, empty lines as " .").
head -n 1 "$docs/copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "copyright: not in Debian's machine-readable format"
diff <(sed -n '/^License: Expat$/,$p' "$docs/copyright" | tail -n +2 | sed 's/^ //; s/^\.$//') \
     <(sed '1,/^Copyright (c)/d' "$source/LICENSE" | sed '1{/^$/d}') > /dev/null || fail "copyright: terms differ from LICENSE"

# The changelog's newest entry is this version, signed by the maintainer.
zcat "$docs/changelog.gz" > "$work/changelog"
[ "$(dpkg-parsechangelog -l "$work/changelog" -S Version)" = "$(field Version)" ] || fail "changelog: newest entry is not $(field Version)"
[ "$(dpkg-parsechangelog -l "$work/changelog" -S Maintainer)" = "$maintainer" ] || fail "changelog: not signed by $maintainer"

desktop-file-validate "$root"/usr/share/applications/*.desktop || fail "desktop entries"
for entry in "$root"/usr/share/applications/*.desktop; do
  tool=$(sed -n 's/^Exec=\([a-z]*\).*/\1/p' "$entry")
  grep -qx "Icon=$tool" "$entry" || fail "$entry: not the icon of $tool"
  # A file opened with the tool, or dropped on its launcher, opens its window with the file.
  grep -qx "Exec=$tool %f" "$entry" || fail "$entry: Exec passes no file (%f)"
done
# Each tool's icon is drawn at the size of its folder, and no two tools share a picture.
for size in 16 24 32 48 64 128 256; do
  icons=$root/usr/share/icons/hicolor/${size}x${size}/apps
  for tool in "${windowed[@]}"; do
    file -b "$icons/$tool.png" | grep -q "^PNG image data, $size x $size," || fail "$tool.png in ${size}x${size}: $(file -b "$icons/$tool.png")"
  done
  alike=$(cd "$icons" && md5sum "${windowed[@]/%/.png}" | sort | uniq -D -w 32 | cut -c 35- | tr '\n' ' ')
  [ -z "$alike" ] || fail "the same ${size} px icon for $alike"
done
# Each component valid, and each one's launchable is a desktop entry of the package.
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml > "$work/appstream.log" 2>&1 ||
  { cat "$work/appstream.log"; fail "appstreamcli validate"; }
appstreamcli validate-tree --no-net "$root" > "$work/appstream.log" 2>&1 ||
  { cat "$work/appstream.log"; fail "appstreamcli validate-tree"; }

# Manual pages: rendered by man without a warning (as lintian renders them), every line within
# 80 columns, the sections a user looks for, and every control the window has (from --help).
for tool in "${tools[@]}"; do
  page=$root/usr/share/man/man1/$tool.1.gz
  MANWIDTH=80 man --warnings -E UTF-8 -l "$page" > "$work/$tool.txt" 2> "$work/$tool.warnings"
  [ ! -s "$work/$tool.warnings" ] || fail "$tool.1: $(cat "$work/$tool.warnings")"
  if grep -n '^.\{81,\}' "$work/$tool.txt"; then fail "$tool.1: lines wider than 80 columns"; fi
  sections=(NAME SYNOPSIS DESCRIPTION "WHAT IT WRITES AND NEVER TOUCHES" "EXIT STATUS" "DRIVES AND PATHS" EXAMPLE)
  [ "$tool" = tightpack ] && sections+=(ARGUMENTS) || sections+=(CONTROLS "HEADLESS RUNS")
  for section in "${sections[@]}"; do
    grep -qx "$section" "$work/$tool.txt" || fail "$tool.1 has no $section section"
  done
  [ "$tool" = tightpack ] && continue
  controls=$("$build/$tool/$tool" --help | awk '/^Controls/ { listed = 1; next } listed && $2 != "label" { print $1 }')
  [ -n "$controls" ] || fail "$tool --help lists no controls"
  for control in $controls; do
    grep -qw -- "$control" "$work/$tool.txt" || fail "$tool.1 does not name the control $control"
  done
done
# The installed programs: a headless run needs no toolkit; a windowed start loads the Qt backend
# module the package installs beside them and keeps its window open. (Waited for, not timed: on
# a busy machine loading Qt's libraries can take seconds.)
"$root/usr/bin/stackbind" --help > /dev/null || fail "the installed stackbind's --help"
LD_DEBUG=files QT_QPA_PLATFORM=offscreen "$root/usr/bin/stackbind" > /dev/null 2> "$work/window.log" &
window=$!
module="calling init: $root/usr/lib/benchkit/backends/qt.so"
for _ in $(seq 600); do
  grep -qF "$module" "$work/window.log" || ! kill -0 "$window" 2> /dev/null && break
  sleep 0.1
done
grep -qF "$module" "$work/window.log" || { kill "$window" 2> /dev/null; tail -n 5 "$work/window.log"; fail "the installed stackbind did not load its window module"; }
sleep 0.5  # the window shown, its event loop running
kill -0 "$window" 2> /dev/null || { wait "$window" || true; tail -n 5 "$work/window.log"; fail "the installed stackbind did not keep its window open"; }
kill "$window"
wait "$window" 2> /dev/null || true
echo "package ok: $(basename "$deb")"
