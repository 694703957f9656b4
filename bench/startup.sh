#!/usr/bin/env bash
# What every run of a windowed tool pays before its job.
#   bench/startup.sh [--before REF]
# - A headless run refused at once (stackbind pressing Create with a list that does not exist:
#   the window is built and loaded, its check fails, exit code 3), against /bin/true, taking
#   turns, best of RUNS rounds (default 30).
# - Each windowed tool loaded headless with one --set of a text box, best of RUNS.
# - A windowed start on a virtual display (Xvfb): from the start until the window is mapped,
#   best of WINDOW_RUNS rounds (default 10).
# With --before REF, the programs of the revision REF are built too (in a worktree of their
# own) and take their turns beside this build's, for a before and after comparison in one run.
# Then where the time of one headless start goes: page faults, system calls and the dynamic
# loader's own count, and, when valgrind is installed, the instructions of each part.
source "$(dirname "$0")/common.sh"
before_ref=""
if [ "${1:-}" = "--before" ]; then before_ref=$2; fi
build_tools
"$bench_root/scripts/setup.sh" --screenshots > /dev/null
runs=${RUNS:-30}
window_runs=${WINDOW_RUNS:-10}

if [ -n "$before_ref" ]; then build_before "$before_ref"; fi
echo "load averages at the start: $(machine_load)"

missing=$(mktemp -d)/missing.als
prepare_true() { :; }
run_true() { /bin/true; }
prepare_after() { :; }
run_after() { "$(tool stackbind)" --set "txtInput=$missing" --press cmdCreate 2> /dev/null || true; }
prepare_before() { :; }
run_before() { "$before_build/stackbind/stackbind" --set "txtInput=$missing" --press cmdCreate 2> /dev/null || true; }
cases=(true after)
[ -n "$before_build" ] && cases=(true before after)
in_turns "$runs" "${cases[@]}"
echo "A headless run refused at once (stackbind, a list that does not exist), best of $runs in turns:"
printf '  %-28s %9s s\n' /bin/true "${best[true]}"
[ -n "$before_build" ] && printf '  %-28s %9s s  %6s x /bin/true\n' "before ($before_ref)" "${best[before]}" "$(ratio "${best[before]}" "${best[true]}")"
printf '  %-28s %9s s  %6s x /bin/true\n' "this build" "${best[after]}" "$(ratio "${best[after]}" "${best[true]}")"

declare -A first_box=([discgraft]=txtSource [hushcut]=txtInput [ratesieve]=txtDir [seqmend]=txtOrdlist
                      [stackbind]=txtInput [trackweld]=txtInput [twincleave]=txtDir [wrapswap]=txtInput)
load_only() { "$(tool "$1")" --set "${first_box[$1]}=x" 2> /dev/null; }
echo "Each windowed tool loaded headless, best of $runs (s):"
for name in $(printf '%s\n' "${!first_box[@]}" | sort); do
  printf '  %-12s %9s\n' "$name" "$(best_of "$runs" : load_only "$name")"
done

# The windowed start: the program started on the virtual display until its window is mapped.
# Xvfb picks a free display and names it once it takes clients.
exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 1024x768x24 -nolisten tcp -noreset > /dev/null 2>&1 &
xvfb=$!
at_exit "kill $xvfb 2> /dev/null || true"
read -r -u "$displayfd" number
display=:$number
for _ in $(seq 100); do DISPLAY=$display xdpyinfo > /dev/null 2>&1 && break; sleep 0.05; done
window_seconds() {
  local start end pid
  start=$EPOCHREALTIME
  DISPLAY=$display "$1" > /dev/null 2> "$missing.err" &
  pid=$!
  until DISPLAY=$display xdotool search --onlyvisible --pid "$pid" > /dev/null 2>&1; do
    kill -0 "$pid" 2> /dev/null || { echo "$1 ended without showing its window" >&2; exit 1; }
  done
  end=$EPOCHREALTIME
  kill "$pid"
  wait "$pid" 2> /dev/null || true
  echo "$end - $start" | bc -l
}
declare -A window_program=([after]=$(tool stackbind)) window_best
window_cases=(after)
if [ -n "$before_build" ]; then
  window_program[before]=$before_build/stackbind/stackbind
  window_cases=(before after)
fi
for _ in $(seq "$window_runs"); do
  for case in "${window_cases[@]}"; do
    t=$(window_seconds "${window_program[$case]}")
    if [ -z "${window_best[$case]:-}" ] || [ "$(echo "$t < ${window_best[$case]}" | bc -l)" = 1 ]; then window_best[$case]=$t; fi
  done
done
echo "A windowed start until the window is mapped (stackbind on Xvfb), best of $window_runs in turns:"
[ -n "$before_build" ] && printf '  %-28s %9.3f s\n' "before ($before_ref)" "${window_best[before]}"
printf '  %-28s %9.3f s\n' "this build" "${window_best[after]}"

stackbind=$(tool stackbind)
refused=(--set "txtInput=$missing" --press cmdCreate)
echo "stackbind refused, one start: $(/usr/bin/time -f '%R page faults, %e s' "$stackbind" "${refused[@]}" 2>&1 > /dev/null | tail -n 1)"
if command -v strace > /dev/null; then
  echo "  system calls: $(strace -f -c -o /dev/stdout "$stackbind" "${refused[@]}" 2> /dev/null | awk '/total/ {print $4}')"
fi
LD_DEBUG=statistics "$stackbind" "${refused[@]}" 2>&1 > /dev/null |
  awk '/total startup time|number of relocations:|relative relocations/ {sub(/^[ \t]*[0-9]+:[ \t]*/, "  dynamic loader, "); print}' | head -n 3
if command -v valgrind > /dev/null; then
  valgrind --tool=callgrind --callgrind-out-file="${TMPDIR:-/tmp}/startup.callgrind.$$" "$stackbind" "${refused[@]}" > /dev/null 2>&1 || true
  callgrind_annotate --inclusive=yes --threshold=100 "${TMPDIR:-/tmp}/startup.callgrind.$$" 2> /dev/null |
    awk '/PROGRAM TOTALS/ {print "  instructions in all: " $1}
         /_dl_start \[/ {print "  instructions of the dynamic loader (before main): " $1}
         /frmMain::frmMain\(\) \[/ {print "  instructions of building the window: " $1}
         /exit\.c:exit \[/ {print "  instructions of the exit handlers: " $1}'
  rm -f "${TMPDIR:-/tmp}/startup.callgrind.$$"
fi
echo "load averages at the end: $(machine_load)"
