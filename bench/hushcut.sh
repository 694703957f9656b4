#!/usr/bin/env bash
# hushcut on a folder of 20 stereo 44.1 kHz tracks of 3 minutes (noise framed by 3 s of
# digital silence at each end), headless, Start + End, WAV to WAV; against sox trimming each
# track to exact zero (one process per track, as a script would) and against cp of the folder.
# Best of 7 runs (3 for sox), plus hushcut's peak memory.
source "$(dirname "$0")/common.sh"
build_tools
work=$(mktemp -d "${TMPDIR:-/tmp}/hushcut-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
tool=$bench_build/hushcut/hushcut
runs=${RUNS:-7}

mkdir "$work/in"
for i in $(seq -w 1 20); do
  sox -D -r 44100 -c 2 -n -b 16 "$work/in/track$i.wav" synth 174 pinknoise vol 0.5 pad 3 3
done
track_size=$(stat -c %s "$work/in/track01.wav")
size=$((20 * track_size))

trim_with_sox() {
  for f in "$work"/in/*.wav; do
    sox "$f" "$work/sox/${f##*/}" silence 1 1s 0 reverse silence 1 1s 0 reverse
  done
}

# hushcut and cp take turns, so that both meet the same state of the disk and its cache.
sync
t_tool=""
t_cp=""
for _ in $(seq "$runs"); do
  t_tool=$(printf '%s\n' $t_tool "$(best_of 1 "rm -rf '$work/out'; mkdir '$work/out'" \
    "$tool" --set "txtInput=$work/in" --set "txtOutput=$work/out" --press cmdTrim)" | sort -n | head -1)
  t_cp=$(printf '%s\n' $t_cp "$(best_of 1 "rm -rf '$work/copy'" cp -r "$work/in" "$work/copy")" | sort -n | head -1)
done
t_sox=$(best_of 3 "rm -rf '$work/sox'; mkdir '$work/sox'" trim_with_sox)
rm -rf "$work/out" && mkdir "$work/out"
peak=$(peak_kib "$tool" --set "txtInput=$work/in" --set "txtOutput=$work/out" --press cmdTrim)

# Every output must be its input without the 3 s of silence at each end.
expected=$((track_size - 2 * 3 * 176400))
for f in "$work"/out/*.wav; do
  [ "$(stat -c %s "$f")" -eq "$expected" ] || { echo "unexpected length: $f" >&2; exit 1; }
done

echo "folder: 20 tracks, $size bytes"
echo "hushcut: ${t_tool} s"
echo "sox, one process per track: ${t_sox} s"
echo "cp -r of the folder: ${t_cp} s"
echo "ratio hushcut / cp: $(ratio "$t_tool" "$t_cp") (target at most 1.5)"
echo "ratio sox / hushcut: $(ratio "$t_sox" "$t_tool") (target at least 5)"
echo "hushcut peak memory: $((peak / 1024)) MiB (${peak} KiB)"
