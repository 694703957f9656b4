#!/usr/bin/env bash
# hushcut, headless, Start + End, WAV to WAV, on stereo 44.1 kHz tracks of noise framed by 3 s
# of digital silence at each end, against cp -r of the input folder, taking turns after a sync
# (best of RUNS rounds, default 7):
# - 20 tracks of 3 minutes, also against sox trimming each track to exact zero (one process per
#   track, as a script would; best of 3), with hushcut's peak memory;
# - a 74-minute CD of 12 tracks (370 s each).
source "$(dirname "$0")/common.sh"
build_tools
work=$(mktemp -d "${TMPDIR:-/tmp}/hushcut-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
tool=$(tool hushcut)
runs=${RUNS:-7}
echo "load averages at the start: $(machine_load)"

# make_tracks FOLDER COUNT SECONDS: COUNT tracks of SECONDS each, silence included.
make_tracks() {
  mkdir "$1"
  for i in $(seq -w 1 "$2"); do
    sox -D -r 44100 -c 2 -n -b 16 "$1/track$i.wav" synth $(($3 - 6)) pinknoise vol 0.5 pad 3 3
  done
}

# Every output must be its input without the 3 s of silence at each end.
check_outputs() {
  local track_size expected f
  track_size=$(stat -c %s "$1/track01.wav")
  expected=$((track_size - 2 * 3 * 176400))
  for f in "$work"/out/*.wav; do
    [ "$(stat -c %s "$f")" -eq "$expected" ] || { echo "unexpected length: $f" >&2; exit 1; }
  done
}

input=""
prepare_hushcut() { rm -rf "$work/out" && mkdir "$work/out"; }
run_hushcut() { "$tool" --set "txtInput=$input" --set "txtOutput=$work/out" --press cmdTrim; }
prepare_cp() { rm -rf "$work/copy"; }
run_cp() { cp -r "$input" "$work/copy"; }

# 20 tracks of 3 minutes.
input=$work/in
make_tracks "$input" 20 180
size=$(du -sb "$input" | cut -f1)
in_turns "$runs" hushcut cp
check_outputs "$input"
t_tool=${best[hushcut]}
t_cp=${best[cp]}
trim_with_sox() {
  for f in "$input"/*.wav; do
    sox "$f" "$work/sox/${f##*/}" silence 1 1s 0 reverse silence 1 1s 0 reverse
  done
}
t_sox=$(best_of 3 "rm -rf '$work/sox'; mkdir '$work/sox'" trim_with_sox)
rm -rf "$work/out" "$work/sox" && mkdir "$work/out"
peak=$(peak_kib "$tool" --set "txtInput=$input" --set "txtOutput=$work/out" --press cmdTrim)
rm -rf "$input" "$work/out" "$work/copy"

# A 74-minute CD of 12 tracks.
input=$work/cd
make_tracks "$input" 12 370
cd_size=$(du -sb "$input" | cut -f1)
in_turns "$runs" hushcut cp
check_outputs "$input"

echo "folder: 20 tracks of 3 minutes, $size bytes"
echo "  hushcut: ${t_tool} s"
echo "  sox, one process per track: ${t_sox} s"
echo "  cp -r of the folder: ${t_cp} s"
echo "  ratio hushcut / cp: $(ratio "$t_tool" "$t_cp") (target at most 1.5)"
echo "  ratio sox / hushcut: $(ratio "$t_sox" "$t_tool") (target at least 5)"
echo "  hushcut peak memory: $((peak / 1024)) MiB (${peak} KiB)"
echo "a 74-minute CD: 12 tracks of 370 s, $cd_size bytes"
echo "  hushcut: ${best[hushcut]} s, cp -r of the folder: ${best[cp]} s"
echo "  ratio hushcut / cp: $(ratio "${best[hushcut]}" "${best[cp]}") (target at most 1.5)"
echo "load averages at the end: $(machine_load)"
