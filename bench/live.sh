#!/usr/bin/env bash
# How long a window leaves the system waiting while its job runs on a slow disk: every windowed
# tool, started with its window on a virtual display (Xvfb), runs a job on files that its
# default paths reach (the drive table points them into this script's folder), on a disk that
# moves 48 MiB/s (bench/live/slow_disk.c, preloaded: writes drain at that rate, 64 MiB may wait
# unwritten, a flush waits for all of it). Meanwhile bench/live/x11_ping.c pings the window as a
# window manager does (_NET_WM_PING) and times each answer; a close is asked right after the
# button is pressed and again every 50 ms until the tool has ended. Prints, per tool, the job's
# time (from the press to the tool's end) and the longest and the median wait for an answer.
#   bench/live.sh [--before REF] [--shots FOLDER] [TOOL...]
#   bench/live.sh --windows [--before-windows FOLDER] [--shots FOLDER] [TOOL...]
# --before REF: the programs of revision REF take their turns too (built as bench/jobs.sh does;
# BENCH_BEFORE=FOLDER takes a build made before). --windows: the Windows programs of
# build-windows (./test.sh --windows makes them) under wine, pinged from a Windows program
# (bench/live/win32_ui.cpp: SendMessageTimeout of WM_NULL, as the system asks whether a window
# hangs) and driven through their controls; --before-windows FOLDER: the Windows programs of
# another build (FOLDER/TOOL/TOOL.exe). --shots FOLDER: a picture of each window 2 s into its
# job, FOLDER/TOOL-during-a-job.png (docs/screenshots/linux and docs/screenshots/windows/96dpi
# hold trackweld's). RUNS (default 3) rounds in turns; SLOW_DISK_MIB_PER_S=0 runs on the disk as
# it is.
source "$(dirname "$0")/common.sh"
windows=false before_ref="" before_windows="" shots=""
while [ $# -gt 0 ]; do
  case $1 in
    --windows) windows=true; shift ;;
    --before) before_ref=$2; shift 2 ;;
    --before-windows) before_windows=$2; shift 2 ;;
    --shots) shots=$(realpath "$2"); shift 2 ;;
    *) break ;;
  esac
done
tools=("$@")
[ ${#tools[@]} -gt 0 ] || tools=(stackbind hushcut discgraft trackweld seqmend ratesieve wrapswap twincleave)
runs=${RUNS:-3}
build_tools
"$bench_root/scripts/setup.sh" --live-bench > /dev/null
work=$(mktemp -d "${TMPDIR:-/tmp}/live-bench-XXXXXX")
at_exit "rm -rf '$work'"
[ -n "$shots" ] && mkdir -p "$shots"

# The helpers, built for this machine (and for Windows with --windows).
gcc -O2 -shared -fPIC -o "$work/slow_disk.so" "$bench_root/bench/live/slow_disk.c" -ldl -lpthread
gcc -O2 -o "$work/x11_ping" "$bench_root/bench/live/x11_ping.c" -lxcb
preload=$work/slow_disk.so
[ "${SLOW_DISK_MIB_PER_S:-48}" = 0 ] && preload=""

declare -A program
if $windows; then
  "$bench_root/scripts/setup.sh" --windows > /dev/null
  [ -f "$bench_root/build-windows/CMakeCache.txt" ] || { echo "No Windows build in build-windows/: run ./test.sh --windows first." >&2; exit 1; }
  x86_64-w64-mingw32-g++-posix -O2 -static -municode -D_WIN32_WINNT=0x0A00 -o "$work/win32_ui.exe" "$bench_root/bench/live/win32_ui.cpp" -luser32
  builds=(after)
  for name in "${tools[@]}"; do program[after,$name]=$bench_root/build-windows/$name/$name.exe; done
  if [ -n "$before_windows" ]; then
    builds=(before after)
    for name in "${tools[@]}"; do program[before,$name]=$before_windows/$name/$name.exe; done
  fi
else
  builds=(after)
  for name in "${tools[@]}"; do program[after,$name]=$(tool "$name"); done
  if [ -n "$before_ref" ] || [ -n "${BENCH_BEFORE:-}" ]; then
    build_before "$before_ref"
    builds=(before after)
    for name in "${tools[@]}"; do program[before,$name]=$before_build/$name/$name; done
  fi
fi
echo "load averages at the start: $(machine_load)"

# --- The inputs: each tool's files where its default paths lead (drives C: and D:). ---

pristine=$work/pristine
mkdir -p "$pristine"
program_files="Program Files/benchkit"
make_inputs() {
  local p=$pristine/$1
  mkdir -p "$p/c/$program_files/work" "$p/d"
  case $1 in
    stackbind)  # 200 members of 1 MiB; the list's path is typed into the box
      python3 - "$p/c/list" <<'PY'
import os, sys
os.makedirs(sys.argv[1])
block = os.urandom(1 << 20)
with open(os.path.join(sys.argv[1], "data.als"), "w", newline="") as als:
    for i in range(200):
        open(os.path.join(sys.argv[1], "m%03d.bin" % i), "wb").write(block)
        als.write("m%03d.bin\r\n" % i)
PY
      ;;
    hushcut)  # 16 stereo tracks of 70 s of noise framed by silence, C:\ to D:\
      python3 - "$p/c" <<'PY'
import os, struct, sys
silence, sound = bytes(44100 * 4), os.urandom(70 * 44100 * 4)
data = silence + sound + silence
for i in range(16):
    with open(os.path.join(sys.argv[1], "track%02d.wav" % (i + 1)), "wb") as f:
        f.write(b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVEfmt " + struct.pack("<IHHIIHH", 16, 1, 2, 44100, 176400, 4, 16))
        f.write(b"data" + struct.pack("<I", len(data)) + data)
PY
      ;;
    discgraft)  # File Dates from C:\track03.iso into D:\data.iso for the 3000 files D:\files.txt lists
      python3 - "$work/tree" <<'PY'
import os, sys
for i in range(3000):
    os.makedirs(os.path.join(sys.argv[1], "D%02d" % (i // 100)), exist_ok=True)
    open(os.path.join(sys.argv[1], "D%02d" % (i // 100), "F%04d.BIN" % i), "w").write("%d\n" % i)
PY
      find "$work/tree" -exec touch -d "2001-02-03 04:05:06 UTC" {} +
      TZ=UTC genisoimage -quiet -o "$p/c/track03.iso" "$work/tree"
      find "$work/tree" -exec touch -d "2011-12-13 14:15:16 UTC" {} +
      TZ=UTC genisoimage -quiet -o "$p/d/data.iso" "$work/tree"
      rm -rf "$work/tree"
      for i in $(seq -w 0 2999); do printf 'F%04d.BIN\r\n' "$((10#$i))"; done > "$p/d/files.txt"
      ;;
    trackweld)  # fixed.iso of 40 MB and a 300 MB track into the 1.1 GB image, with Cleanup
      head -c $((40 * 1000 * 1000)) /dev/urandom > "$p/c/fixed.iso"
      head -c $((300 * 1000 * 1000)) /dev/urandom > "$p/c/track05.iso"
      echo header > "$p/c/header.iso"
      echo boot > "$p/c/bootfile.bin"
      ;;
    seqmend)  # Index on a sort list of 32000 lines
      for i in $(seq 1 32000); do printf 'DATA\\FILE%05d.BIN. 0\r\n' "$i"; done > "$p/c/$program_files/ordlist.txt"
      ;;
    ratesieve) python3 "$bench_root/tests/support/make_adx.py" rates "$p/c/$program_files/work" 20000 ;;
    wrapswap) python3 "$bench_root/tests/support/make_adx.py" folder "$p/c/$program_files/work" 2000 ;;  # Delete checked
    twincleave) python3 "$bench_root/tests/support/make_adx.py" voices "$p/c/$program_files/work" 400 ;;
  esac
}
for name in "${tools[@]}"; do make_inputs "$name"; done

# What each window's job starts with: controls to click (x y in the window's client area), the
# text typed into its first box, the action button, and for twincleave the count's message
# box answered.
declare -A first_clicks=() typed=([stackbind]=list) action=(
  [stackbind]="60 84" [hushcut]="152 148" [discgraft]="184 124" [trackweld]="48 92" [seqmend]="60 60"
  [ratesieve]="60 60" [wrapswap]="60 76" [twincleave]="60 60")
declare -A caption=([stackbind]=Stackbind [hushcut]=Hushcut [discgraft]=Discgraft [trackweld]=Trackweld
  [seqmend]=Seqmend [ratesieve]=Ratesieve [wrapswap]=Wrapswap [twincleave]=Twincleave)

# --- One job, on Linux: prints "SECONDS LONGEST MEDIAN PINGS". ---

live_linux() {  # BUILD TOOL
  local build=$1 name=$2 here=$work/run pid win ping start end
  local -a at
  rm -rf "$here" && cp -r "$pristine/$name" "$here"
  sync
  local box=""
  [ -n "${typed[$name]:-}" ] && box=$here/c/${typed[$name]}/data.als
  (cd "$here" && BENCHKIT_DRIVE_C=$here/c BENCHKIT_DRIVE_D=$here/d LD_PRELOAD=$preload exec "${program[$build,$name]}") > /dev/null 2>&1 &
  pid=$!
  win=$(xdotool search --sync --onlyvisible --pid "$pid" --name "^${caption[$name]}\$" | head -1)
  sleep 0.5  # the first paint
  "$work/x11_ping" "$win" > "$work/ping.txt" &
  ping=$!
  sleep 0.2
  if [ -n "$box" ]; then xdotool mousemove --window "$win" 40 25 click 1 && xdotool type --delay 1 "$box"; fi
  if [ -n "${first_clicks[$name]:-}" ]; then read -ra at <<< "${first_clicks[$name]}"; xdotool mousemove --window "$win" "${at[@]}" click 1; fi
  read -ra at <<< "${action[$name]}"
  start=$EPOCHREALTIME
  xdotool mousemove --window "$win" "${at[@]}" click 1
  if [ "$name" = twincleave ]; then  # the count, in a message box of the same title
    local shown=""
    until [ -n "$shown" ]; do shown=$(xdotool search --onlyvisible --name '^Twincleave$' | grep -vx "$win" | head -1 || true); done
    sleep 0.2
    xdotool mousemove --window "$shown" 10 10 && xdotool key Return
  fi
  if [ -n "$shots" ] && [ "$build" = after ]; then
    sleep 2
    xwd -silent -id "$win" | convert xwd:- "$shots/$name-during-a-job.png"
  fi
  while kill -0 "$pid" 2> /dev/null; do "$work/x11_ping" close "$win" 2> /dev/null || true; sleep 0.05; done
  wait "$pid" 2> /dev/null || true
  end=$EPOCHREALTIME
  wait "$ping" || true
  read -r _ pings _ longest _ median < "$work/ping.txt"
  echo "$(echo "$end - $start" | bc -l) $longest $median $pings"
}

# --- One job, under wine: the same, through bench/live/win32_ui.exe. ---

live_windows() {  # BUILD TOOL
  local build=$1 name=$2 here=$work/run pid start end ui=(wine "$work/win32_ui.exe")
  rm -rf "$here" && cp -r "$pristine/$name" "$here"
  # The job's C: files go into the prefix's own drive C: (which holds the system too), and come
  # out again after the job; its drive D: is the job's folder.
  local c=$WINEPREFIX/drive_c entry
  local -a placed=()
  for entry in "$here"/c/*; do
    if [ "$(basename "$entry")" = "Program Files" ]; then
      cp -r "$entry/benchkit" "$c/Program Files/" && placed+=("$c/Program Files/benchkit")
    else
      cp -r "$entry" "$c/" && placed+=("$c/$(basename "$entry")")
    fi
  done
  rm -f "$WINEPREFIX/dosdevices/d:"
  ln -s "$here/d" "$WINEPREFIX/dosdevices/d:"
  sync
  (cd "$here" && LD_PRELOAD=$preload exec wine "${program[$build,$name]}") > /dev/null 2>&1 &
  pid=$!
  "${ui[@]}" wait "${caption[$name]}"
  sleep 0.5
  "${ui[@]}" ping "${caption[$name]}" > "$work/ping.txt" &
  local ping=$!
  sleep 0.2
  [ -n "${typed[$name]:-}" ] && "${ui[@]}" type "${caption[$name]}" 'C:\list\data.als'
  [ -n "${first_clicks[$name]:-}" ] && "${ui[@]}" click "${caption[$name]}" ${first_clicks[$name]}
  start=$EPOCHREALTIME
  "${ui[@]}" click "${caption[$name]}" ${action[$name]}
  [ "$name" = twincleave ] && "${ui[@]}" answer "${caption[$name]}"
  if [ -n "$shots" ] && [ "$build" = after ]; then
    sleep 2
    local x11
    x11=$(xdotool search --onlyvisible --name "^${caption[$name]}\$" | head -1)
    xwd -silent -id "$x11" | convert xwd:- "$shots/$name-during-a-job.png"
  fi
  while kill -0 "$pid" 2> /dev/null; do "${ui[@]}" close "${caption[$name]}" 2> /dev/null || true; sleep 0.05; done
  wait "$pid" 2> /dev/null || true
  end=$EPOCHREALTIME
  wait "$ping" || true
  rm -rf "${placed[@]}"
  read -r _ pings _ longest _ median < "$work/ping.txt"
  echo "$(echo "$end - $start" | bc -l) $longest $median $pings"
}

# --- In turns: every build's job of a tool, round after round; the best time and the longest
# wait of all rounds. ---

measure() {
  local -A seconds longest median
  local name build result t l m
  for _ in $(seq "$runs"); do
    for name in "${tools[@]}"; do
      for build in "${builds[@]}"; do
        if $windows; then result=$(live_windows "$build" "$name"); else result=$(live_linux "$build" "$name"); fi
        read -r t l m _ <<< "$result"
        [ -z "${seconds[$build,$name]:-}" ] || [ "$(echo "$t < ${seconds[$build,$name]}" | bc -l)" = 1 ] && seconds[$build,$name]=$t
        [ -z "${longest[$build,$name]:-}" ] || [ "$l" -gt "${longest[$build,$name]}" ] && longest[$build,$name]=$l
        median[$build,$name]=$m
      done
    done
  done
  local disk="a disk of ${SLOW_DISK_MIB_PER_S:-48} MiB/s"
  [ -z "$preload" ] && disk="the disk as it is"
  echo "Each windowed tool's job on $disk, $(if $windows; then echo "under wine"; else echo "on Xvfb"; fi), best time and longest wait of $runs rounds:"
  printf '  %-11s %-7s %9s %12s %10s\n' tool build "job s" "longest ms" "median ms"
  for name in "${tools[@]}"; do
    for build in "${builds[@]}"; do
      printf '  %-11s %-7s %9.2f %12s %10s\n' "$name" "$build" "${seconds[$build,$name]}" "${longest[$build,$name]}" "${median[$build,$name]}"
    done
  done
  echo "  target: the longest wait of this build under 250 ms"
}

# A display of the script's own: Xvfb picks a free one and names it once it takes clients.
exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 1600x1200x24 -nolisten tcp -noreset > /dev/null 2>&1 &
at_exit "kill $! 2> /dev/null || true"
read -r -u "$displayfd" number
export DISPLAY=:$number
for _ in $(seq 100); do xdpyinfo > /dev/null 2>&1 && break; sleep 0.05; done
if $windows; then
  export WINEPREFIX=$work/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  "$bench_root/scripts/wine-prefix.sh" "$WINEPREFIX" 96 > /dev/null
  at_exit "WINEPREFIX='$WINEPREFIX' wineserver -k 2> /dev/null || true"
fi
measure
echo "load averages at the end: $(machine_load)"
