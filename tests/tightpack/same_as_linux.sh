#!/usr/bin/env bash
# tightpack built for Windows, run under wine, against the Linux build on the same archives of a
# few hundred entries (bench/make_afs.py): both rewrite them byte for byte alike, print the same
# report but for line ends (CR LF on Windows) and end with the same exit code.
#   same_as_linux.sh LINUX_TIGHTPACK WINDOWS_COMMAND...
# A clean run over several archives, then a run that stops at a damaged archive after others.
set -euo pipefail
linux=$1
shift
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/tightpack-twins-XXXXXX")
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/clean" "$work/stops"
python3 "$root/bench/make_afs.py" "$work/clean/voice.afs" 300 $((6 * 1024 * 1024))
python3 "$root/bench/make_afs.py" "$work/clean/BGM.AFS" 480 $((3 * 1024 * 1024))
python3 "$root/bench/make_afs.py" "$work/clean/se01.afs" 1 5000
printf 'not an archive' > "$work/clean/notes.txt"
python3 "$root/bench/make_afs.py" "$work/stops/a.afs" 200 $((2 * 1024 * 1024))
printf 'AFS\0\377\377\377\377' > "$work/stops/b.afs"  # a negative entry count
python3 "$root/bench/make_afs.py" "$work/stops/c.afs" 250 $((2 * 1024 * 1024))

status=0
for case in clean:0 stops:1; do
  expected=${case#*:}
  case=${case%:*}
  cp -r "$work/$case" "$work/$case-linux"
  cp -r "$work/$case" "$work/$case-windows"
  linux_code=0
  windows_code=0
  (cd "$work/$case-linux" && "$linux" '*.afs' > ../$case-linux.out) || linux_code=$?
  (cd "$work/$case-windows" && "$@" '*.afs' > ../$case-windows.crlf) || windows_code=$?
  tr -d '\r' < "$work/$case-windows.crlf" > "$work/$case-windows.out"
  if [ "$linux_code" != "$expected" ]; then
    echo "$case: the Linux build ended with exit code $linux_code, not $expected"
    status=1
  fi
  if [ "$linux_code" != "$windows_code" ]; then
    echo "$case: exit code $windows_code on Windows, $linux_code on Linux"
    status=1
  fi
  if ! diff -u "$work/$case-linux.out" "$work/$case-windows.out"; then
    echo "$case: the reports differ (above: Linux, then Windows)"
    status=1
  fi
  if ! diff -r "$work/$case-linux" "$work/$case-windows" > /dev/null; then
    diff -rq "$work/$case-linux" "$work/$case-windows" || true
    echo "$case: the archives differ"
    status=1
  fi
  lines=$(wc -l < "$work/$case-linux.out")
  echo "$case: exit code $linux_code, $lines report lines, $(ls "$work/$case-linux" | wc -l) files alike"
done
exit $status
