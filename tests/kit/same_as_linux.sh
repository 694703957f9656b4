#!/usr/bin/env bash
# A tool built for Windows, run under wine, against the Linux build on the same inputs: both
# leave the same files byte for byte, say the same on standard error (but for line ends: CR LF
# on Windows) and end with the same exit code. The windowed tools run headless.
#   same_as_linux.sh TOOL LINUX_BUILD WINDOWS_COMMAND...
set -euo pipefail
tool=$1
linux_build=$2
shift 2
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/${tool}-Jérôme-XXXXXX")  # a folder name outside ASCII, as a user's
trap 'rm -rf "$work"' EXIT
linux=$linux_build/$tool/$tool
export LC_ALL=C.UTF-8  # numbers in the one notation on both sides
make_afs() { python3 "$root/tests/support/make_afs.py" "$@"; }
make_adx() { python3 "$root/tests/support/make_adx.py" "$@"; }
# A 16-bit stereo WAV track: SILENCE zero pairs, then SOUND pairs that are not, then SILENCE again.
make_wav() {
  python3 - "$@" << 'EOF'
import struct, sys
path, silence, sound = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
data = b"\0" * 4 * silence + b"\x10\x01\x20\x02" * sound + b"\0" * 4 * silence
fmt = struct.pack("<HHIIHH", 1, 2, 44100, 176400, 4, 16)
open(path, "wb").write(b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVEfmt " + struct.pack("<I", 16) + fmt + b"data" + struct.pack("<I", len(data)) + data)
EOF
}
# The same folder as Windows names it under wine (drive Z: is the root of the Linux tree).
windows_path() { printf 'Z:%s' "${1//\//\\}"; }

# cases: NAME EXPECTED_EXIT_CODE, with prepare_NAME FOLDER and args_NAME FOLDER PATHSTYLE
cases=()
case $tool in
  tightpack)
    prepare_clean() {
      make_afs "$1/voice.afs" 300 $((6 * 1024 * 1024))
      make_afs "$1/ボイス.AFS" 480 $((3 * 1024 * 1024))
      make_afs "$1/se01.afs" 1 5000
      printf 'not an archive' > "$1/notes.txt"
    }
    prepare_stops() {
      make_afs "$1/a.afs" 200 $((2 * 1024 * 1024))
      printf 'AFS\0\377\377\377\377' > "$1/b.afs"  # a negative entry count
      make_afs "$1/c.afs" 250 $((2 * 1024 * 1024))
    }
    args() { printf '%s\n' '*.afs'; }
    cases=(clean:0 stops:1) ;;
  stackbind)
    prepare_compact() {
      head -c 5000 /dev/urandom > "$1/a.bin"
      head -c 10 /dev/urandom > "$1/ボイス.bin"
      printf 'a.bin\r\n"ボイス.bin"\r\n' > "$1/list.als"
    }
    args() { printf '%s\n' --set "txtInput=$(path "$1/list.als")" --set optCompact=1 --set txtSize=4096 --press cmdCreate; }
    cases=(compact:0) ;;
  hushcut)
    prepare_tracks() {
      mkdir -p "$1/in" "$1/out"
      make_wav "$1/in/one.wav" 22050 44100
      make_wav "$1/in/Été.WAV" 0 1000
    }
    args() { printf '%s\n' --set "txtInput=$(path "$1/in")" --set "txtOutput=$(path "$1/out")" --set chkDelete=1 --press cmdTrim; }
    cases=(tracks:0) ;;
  discgraft)
    prepare_volume() {
      mkdir -p "$1/a" "$1/b"
      echo source > "$1/a/README"
      echo destination > "$1/b/README"
      genisoimage -quiet -V SOURCEVOL -sysid SRCSYS -o "$1/source.iso" "$1/a"
      genisoimage -quiet -V DESTVOL -sysid DSTSYS -o "$1/dest.iso" "$1/b"
      rm -r "$1/a" "$1/b"
    }
    args() { printf '%s\n' --set optVolume=1 --set "txtSource=$(path "$1/source.iso")" --set "txtDest=$(path "$1/dest.iso")" --press cmdPatch; }
    cases=(volume:0) ;;
  trackweld)
    prepare_join() {
      mkdir -p "$1/in" "$1/out"
      head -c 34816 /dev/urandom > "$1/in/fixed.iso"
      head -c 4096 /dev/urandom > "$1/in/track05.iso"
      head -c 10 /dev/urandom > "$1/in/header.iso"
      head -c 10 /dev/urandom > "$1/in/bootfile.bin"
    }
    args() { printf '%s\n' --set "txtInput=$(path "$1/in")" --set "txtOutput=$(path "$1/out/")" --press cmdJoin; }
    cases=(join:0) ;;
  seqmend)
    prepare_batch() {
      mkdir -p "$1/lists"
      printf '\\DATA\\A.BIN 900\r\n\\DATA\\B. 17\r\n"\\C, D.BIN" 3\r\n' > "$1/lists/dotted.txt"
      printf '\\DATA\\A.BIN 900\r\n' > "$1/lists/plain.txt"
    }
    args() { printf '%s\n' --set "txtOrdlist=$(path "$1/lists")" --press cmdBatch; }
    cases=(batch:0) ;;
  ratesieve)
    prepare_rates() { make_adx rates "$1" 30; }
    args() { printf '%s\n' --set "txtDir=$(path "$1")" --set chkChannels=1 --press cmdSort; }
    cases=(rates:0) ;;
  wrapswap)
    prepare_both() { make_adx folder "$1" 20; }
    args() { printf '%s\n' --set "txtInput=$(path "$1")" --press cmdConvert --set optToAdx=1 --set chkDelete=0 --press cmdConvert; }
    cases=(both:0) ;;
  twincleave)
    prepare_voices() { make_adx voices "$1" 10; }
    args() { printf '%s\n' --set "txtDir=$(path "$1")" --press cmdSplit; }
    cases=(voices:0) ;;
  *) echo "no inputs for $tool" >&2; exit 2 ;;
esac

status=0
for case in "${cases[@]}"; do
  expected=${case#*:}
  case=${case%:*}
  mkdir -p "$work/$case"
  "prepare_$case" "$work/$case"
  cp -r "$work/$case" "$work/$case-linux"
  cp -r "$work/$case" "$work/$case-windows"
  linux_code=0
  windows_code=0
  path() { printf '%s' "$1"; }
  mapfile -t linux_args < <(args "$work/$case-linux")
  path() { windows_path "$1"; }
  mapfile -t windows_args < <(args "$work/$case-windows")
  (cd "$work/$case-linux" && "$linux" "${linux_args[@]}" > ../$case-linux.out 2> ../$case-linux.err) || linux_code=$?
  (cd "$work/$case-windows" && "$@" "${windows_args[@]}" > ../$case-windows.crlf 2> ../$case-windows.errcrlf) || windows_code=$?
  tr -d '\r' < "$work/$case-windows.crlf" > "$work/$case-windows.out"
  tr -d '\r' < "$work/$case-windows.errcrlf" | sed "s|$(windows_path "$work/$case-windows" | sed 's/\\/\\\\/g')|FOLDER|g" > "$work/$case-windows.err"
  sed -i "s|$work/$case-linux|FOLDER|g" "$work/$case-linux.err"
  if [ "$linux_code" != "$expected" ]; then
    echo "$case: the Linux build ended with exit code $linux_code, not $expected"
    cat "$work/$case-linux.err"
    status=1
  fi
  if [ "$linux_code" != "$windows_code" ]; then
    echo "$case: exit code $windows_code on Windows, $linux_code on Linux"
    status=1
  fi
  for stream in out err; do
    if ! diff -u "$work/$case-linux.$stream" "$work/$case-windows.$stream"; then
      echo "$case: standard $stream differs (above: Linux, then Windows)"
      status=1
    fi
  done
  if ! diff -r "$work/$case-linux" "$work/$case-windows" > /dev/null; then
    diff -rq "$work/$case-linux" "$work/$case-windows" || true
    echo "$case: the files differ"
    status=1
  fi
  echo "$case: exit code $linux_code, $(find "$work/$case-linux" -type f | wc -l) files alike"
done
exit $status
