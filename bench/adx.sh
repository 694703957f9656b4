#!/usr/bin/env bash
# The three ADX tools against cp of the same bytes on the same disk, each tool and its peer
# taking turns after a sync (best of RUNS rounds, default 5):
# - a game's voice folder: 250, 500, 1000 and 2000 stereo streams of 252 KB (VOICES="..." picks
#   other counts), split by twincleave and converted by wrapswap, against cp -r of the folder;
#   wrapswap deleting its sources puts its outputs on the disk first, so its peer is cp -r, then
#   sync -f of the copy, then rm of the sources;
# - twincleave splitting one 200 MB stereo stream (cp copies the stream once: the same bytes
#   read and written);
# - wrapswap converting a folder of 2000 ADX files of 20 to 200 KB;
# - ratesieve sorting 5000 and 20000 small files into sub-folders by rate and channels.
# Every tool runs headless; the start-up of such a run is timed alone too.
source "$(dirname "$0")/common.sh"
build_tools
work=$(mktemp -d "${TMPDIR:-/tmp}/adx-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
runs=${RUNS:-5}
voices=${VOICES:-250 500 1000 2000}
echo "load averages at the start: $(machine_load)"

twincleave=$(tool twincleave)
wrapswap=$(tool wrapswap)
ratesieve=$(tool ratesieve)
# twincleave's count message goes to standard error in a headless run.
quiet() { "$@" 2> /dev/null; }

# What a headless run costs before it does any work: a Qt start-up on an empty folder, against
# a program that does nothing (what starting any process costs here).
mkdir -p "$work/empty"
t_start=$(best_of 20 ":" quiet "$twincleave" --set "txtDir=$work/empty" --press cmdSplit)
t_true=$(best_of 20 ":" /bin/true)

# The voice folders: every case starts from the folder of sources alone.
voice=""
reset_voice() { rm -rf "$voice"/*[lr].adx "$voice"/*.sfa "$work/copy" "$work/gone" "$work/gone-copy"; }
prepare_split() { reset_voice; }
run_split() { quiet "$twincleave" --set "txtDir=$voice" --press cmdSplit; }
prepare_convert() { reset_voice; }
run_convert() { "$wrapswap" --set "txtInput=$voice" --set chkDelete=0 --press cmdConvert; }
prepare_copy() { reset_voice; }
run_copy() { cp -r "$voice" "$work/copy"; }
prepare_convert_delete() { reset_voice; cp -r "$voice" "$work/gone"; }
run_convert_delete() { "$wrapswap" --set "txtInput=$work/gone" --set chkDelete=1 --press cmdConvert; }
prepare_copy_delete() { reset_voice; cp -r "$voice" "$work/gone"; }
run_copy_delete() { cp -r "$work/gone" "$work/gone-copy" && sync -f "$work/gone-copy" && rm -rf "$work/gone"; }

declare -A split convert copy convert_delete copy_delete voice_size
for n in $voices; do
  voice=$work/voices$n
  python3 "$bench_root/tests/support/make_adx.py" voices "$voice" "$n"
  in_turns "$runs" split convert copy convert_delete copy_delete
  split[$n]=${best[split]}
  convert[$n]=${best[convert]}
  copy[$n]=${best[copy]}
  convert_delete[$n]=${best[convert_delete]}
  copy_delete[$n]=${best[copy_delete]}
  voice_size[$n]=$(du -sb "$voice" | cut -f1)
  reset_voice
  rm -rf "$voice"
done

# twincleave: one 200 MB stereo stream.
mkdir -p "$work/split" "$work/copy"
python3 "$bench_root/tests/support/make_adx.py" stream "$work/split/stream.adx" $((200 * 1024 * 1024))
stream_size=$(stat -c %s "$work/split/stream.adx")
prepare_stream() { rm -f "$work/split/streaml.adx" "$work/split/streamr.adx"; }
run_stream() { quiet "$twincleave" --set "txtDir=$work/split" --press cmdSplit; }
prepare_stream_copy() { rm -f "$work/copy/stream.adx"; }
run_stream_copy() { cp "$work/split/stream.adx" "$work/copy/stream.adx"; }
in_turns "$runs" stream stream_copy
rm -rf "$work/split" "$work/copy"

# wrapswap: 2000 small streams, sources kept so every run converts the same folder.
python3 "$bench_root/tests/support/make_adx.py" folder "$work/small" 2000
folder_size=$(du -sb "$work/small" | cut -f1)
mkdir -p "$work/small-copy"
prepare_small() { rm -f "$work"/small/*.sfa; }
run_small() { "$wrapswap" --set "txtInput=$work/small" --set chkDelete=0 --press cmdConvert; }
prepare_small_copy() { rm -f "$work"/small-copy/*; }
run_small_copy() { cp -t "$work/small-copy" "$work/small/"*.adx; }
in_turns "$runs" small small_copy
rm -rf "$work/small" "$work/small-copy"

# ratesieve: 5000 and 20000 small files, restored to one flat folder before each run.
for count in 5000 20000; do
  python3 "$bench_root/tests/support/make_adx.py" rates "$work/pristine$count" "$count"
done
prepare_sort5000() { rm -rf "$work/effects" && cp -r "$work/pristine5000" "$work/effects"; }
prepare_sort20000() { rm -rf "$work/effects" && cp -r "$work/pristine20000" "$work/effects"; }
run_sort5000() { "$ratesieve" --set "txtDir=$work/effects" --set chkChannels=1 --press cmdSort; }
run_sort20000() { run_sort5000; }
in_turns 3 sort5000 sort20000
sorted=$(find "$work/effects" -mindepth 2 -type f | wc -l)

less_start() { printf '%.3f' "$(echo "$1 - $t_start" | bc -l)"; }
echo "start-up of a headless run on an empty folder: ${t_start} s (included in the times below); /bin/true: ${t_true} s"
echo "voice folder: stereo streams of 252 KB; each tool against cp -r of the folder"
printf '  %7s %11s %9s %9s %6s %9s %6s %14s %12s %6s\n' streams bytes cp twincleave ratio wrapswap ratio "wrapswap+del" "cp+sync+rm" ratio
for n in $voices; do
  printf '  %7s %11s %9s %9s %6s %9s %6s %14s %12s %6s\n' "$n" "${voice_size[$n]}" "${copy[$n]}" \
    "${split[$n]}" "$(ratio "${split[$n]}" "${copy[$n]}")" "${convert[$n]}" "$(ratio "${convert[$n]}" "${copy[$n]}")" \
    "${convert_delete[$n]}" "${copy_delete[$n]}" "$(ratio "${convert_delete[$n]}" "${copy_delete[$n]}")"
done
echo "  targets on 2000 streams: twincleave at most 2 x cp, wrapswap at most 1.5 x cp"
echo "  time per stream, start-up taken off (ms; flat when the growth is linear):"
for n in $voices; do
  printf '  %7s  twincleave %6.3f  wrapswap %6.3f  cp %6.3f\n' "$n" \
    "$(echo "($(less_start "${split[$n]}")) * 1000 / $n" | bc -l)" \
    "$(echo "($(less_start "${convert[$n]}")) * 1000 / $n" | bc -l)" "$(echo "${copy[$n]} * 1000 / $n" | bc -l)"
done
echo "twincleave: one stereo stream of $stream_size bytes"
echo "  twincleave: ${best[stream]} s, cp of the stream: ${best[stream_copy]} s"
echo "  ratio twincleave / cp: $(ratio "${best[stream]}" "${best[stream_copy]}") (target at most 2)"
echo "  ratio of the split alone (start-up taken off) / cp: $(ratio "$(less_start "${best[stream]}")" "${best[stream_copy]}")"
echo "wrapswap: 2000 ADX files of 20 to 200 KB, $folder_size bytes"
echo "  wrapswap: ${best[small]} s, cp of the files: ${best[small_copy]} s"
echo "  ratio wrapswap / cp: $(ratio "${best[small]}" "${best[small_copy]}") (target at most 1.5)"
echo "  ratio of the conversion alone (start-up taken off) / cp: $(ratio "$(less_start "${best[small]}")" "${best[small_copy]}")"
echo "ratesieve: small files into 6 sub-folders by rate and channels ($sorted of 20000 moved)"
echo "  5000 files: ${best[sort5000]} s, 20000 files: ${best[sort20000]} s"
echo "  ratio 20000 / 5000: $(ratio "${best[sort20000]}" "${best[sort5000]}") (target at most 5: linear is 4)"
echo "load averages at the end: $(machine_load)"
