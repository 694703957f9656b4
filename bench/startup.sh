#!/usr/bin/env bash
# What every headless run pays before its job: each windowed tool started with one --set of a
# text box (the window is built and loaded, nothing is pressed), best of RUNS runs (default 30),
# against /bin/true (starting any process here) and tightpack --help (a program without Qt).
# Then where the time of one such start goes: page faults, system calls and the dynamic
# loader's own count, and, when valgrind is installed, the instructions of each part.
source "$(dirname "$0")/common.sh"
build_tools
runs=${RUNS:-30}
echo "load averages at the start: $(machine_load)"

declare -A first_box=([discgraft]=txtSource [hushcut]=txtInput [ratesieve]=txtDir [seqmend]=txtOrdlist
                      [stackbind]=txtInput [trackweld]=txtInput [twincleave]=txtDir [wrapswap]=txtInput)
load_only() { "$(tool "$1")" --set "${first_box[$1]}=x" 2> /dev/null; }

printf '%-12s %9s\n' program "best (s)"
printf '%-12s %9s\n' /bin/true "$(best_of "$runs" : /bin/true)"
printf '%-12s %9s\n' "tightpack" "$(best_of "$runs" : "$(tool tightpack)" --help)"
for name in $(printf '%s\n' "${!first_box[@]}" | sort); do
  printf '%-12s %9s\n' "$name" "$(best_of "$runs" : load_only "$name")"
done

twincleave=$(tool twincleave)
echo "twincleave, one start: $(/usr/bin/time -f '%R page faults, %e s' "$twincleave" --set txtDir=x 2>&1 > /dev/null | tail -n 1)"
if command -v strace > /dev/null; then
  echo "  system calls: $(strace -f -c -o /dev/stdout "$twincleave" --set txtDir=x 2> /dev/null | awk '/total/ {print $4}')"
fi
LD_DEBUG=statistics "$twincleave" --set txtDir=x 2>&1 > /dev/null |
  awk '/total startup time|number of relocations:|relative relocations/ {sub(/^[ \t]*[0-9]+:[ \t]*/, "  dynamic loader, "); print}' | head -n 3
if command -v valgrind > /dev/null; then
  valgrind --tool=callgrind --callgrind-out-file="${TMPDIR:-/tmp}/startup.callgrind.$$" "$twincleave" --set txtDir=x > /dev/null 2>&1
  callgrind_annotate --inclusive=yes --threshold=100 "${TMPDIR:-/tmp}/startup.callgrind.$$" 2> /dev/null |
    awk '/PROGRAM TOTALS/ {print "  instructions in all: " $1}
         /_dl_start \[/ {print "  instructions of the dynamic loader (before main): " $1}
         /QApplication::QApplication\(/ {print "  instructions of QApplication: " $1}
         /frmMain::frmMain\(\) \[/ {print "  instructions of building the window: " $1}
         /exit\.c:exit \[/ {print "  instructions of the exit handlers: " $1}'
  rm -f "${TMPDIR:-/tmp}/startup.callgrind.$$"
fi
echo "load averages at the end: $(machine_load)"
