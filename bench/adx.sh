#!/usr/bin/env bash
# The three ADX tools against cp of the same bytes on the same disk (best of 7 to 10 runs each):
# twincleave splitting one 200 MB stereo stream (cp copies the stream once: the same bytes read
# and written), wrapswap converting a folder of 2000 ADX files of 20 to 200 KB (cp copies the
# folder's files), and ratesieve sorting 20000 small files into sub-folders by rate and channels.
source "$(dirname "$0")/common.sh"
build_tools
work=$(mktemp -d "${TMPDIR:-/tmp}/adx-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT

twincleave=$bench_build/twincleave/twincleave
wrapswap=$bench_build/wrapswap/wrapswap
ratesieve=$bench_build/ratesieve/ratesieve
# twincleave's count message goes to standard error in a headless run.
quiet() { "$@" 2> /dev/null; }

# What a headless run costs before it does any work: a Qt start-up on an empty folder.
mkdir -p "$work/empty"
t_start=$(best_of 10 ":" quiet "$twincleave" --set "txtDir=$work/empty" --press cmdSplit)

# twincleave: one 200 MB stereo stream.
mkdir -p "$work/split" "$work/copy"
python3 "$bench_root/bench/make_adx.py" stream "$work/split/stream.adx" $((200 * 1024 * 1024))
stream_size=$(stat -c %s "$work/split/stream.adx")
t_split=$(best_of 10 "rm -f '$work/split/streaml.adx' '$work/split/streamr.adx'" \
  quiet "$twincleave" --set "txtDir=$work/split" --press cmdSplit)
t_split_cp=$(best_of 10 "rm -f '$work/copy/stream.adx'" cp "$work/split/stream.adx" "$work/copy/stream.adx")
rm -rf "$work/split" "$work/copy"

# wrapswap: 2000 small streams, sources kept so every run converts the same folder.
python3 "$bench_root/bench/make_adx.py" folder "$work/voices" 2000
folder_size=$(du -sb "$work/voices" | cut -f1)
t_convert=$(best_of 7 "rm -f '$work'/voices/*.sfa" \
  "$wrapswap" --set "txtInput=$work/voices" --set chkDelete=0 --press cmdConvert)
mkdir -p "$work/voices-copy"
t_convert_cp=$(best_of 7 "rm -f '$work'/voices-copy/*" cp -t "$work/voices-copy" "$work/voices/"*.adx)
rm -rf "$work/voices" "$work/voices-copy"

# ratesieve: 20000 small files, restored to one flat folder before each run.
python3 "$bench_root/bench/make_adx.py" rates "$work/pristine" 20000
t_sort=$(best_of 3 "rm -rf '$work/effects' && cp -r '$work/pristine' '$work/effects'" \
  "$ratesieve" --set "txtDir=$work/effects" --set chkChannels=1 --press cmdSort)
sorted=$(find "$work/effects" -mindepth 2 -type f | wc -l)

echo "start-up of a tool on an empty folder: ${t_start} s (included in the times below)"
echo "twincleave: one stereo stream of $stream_size bytes"
echo "  twincleave: ${t_split} s, cp of the stream: ${t_split_cp} s"
echo "  ratio twincleave / cp: $(ratio "$t_split" "$t_split_cp") (target at most 2)"
echo "  ratio of the split alone (start-up taken off) / cp: $(ratio "$(echo "$t_split - $t_start" | bc -l)" "$t_split_cp")"
echo "wrapswap: 2000 ADX files, $folder_size bytes"
echo "  wrapswap: ${t_convert} s, cp of the files: ${t_convert_cp} s"
echo "  ratio wrapswap / cp: $(ratio "$t_convert" "$t_convert_cp") (target at most 1.5)"
echo "  ratio of the conversion alone (start-up taken off) / cp: $(ratio "$(echo "$t_convert - $t_start" | bc -l)" "$t_convert_cp")"
echo "ratesieve: 20000 files into 6 sub-folders by rate and channels ($sorted moved)"
echo "  ratesieve: ${t_sort} s (target: a few seconds)"
