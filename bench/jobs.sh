#!/usr/bin/env bash
# Four long jobs of this build against those of another, headless, taking turns after a sync
# (best of RUNS rounds, default 7), to show that a change keeps their speed:
#   bench/jobs.sh --before REF   the other build is revision REF, built in a scratch worktree
#   BENCH_BEFORE=FOLDER bench/jobs.sh   the programs of a build made before (FOLDER/TOOL/TOOL)
# - trackweld joining a 40 MB "fixed.iso" and a 300 MB track into a 1124659200-byte image;
# - stackbind building a standard archive of 3000 members (1 GiB in all, as bench/stackbind.sh);
# - ratesieve sorting 20000 small ADX files into sub-folders by rate and channels;
# - wrapswap converting 2000 ADX files of 20 to 200 KB, its sources kept.
# Each job's outputs are held against the other build's, byte for byte.
source "$(dirname "$0")/common.sh"
before_ref=""
if [ "${1:-}" = "--before" ]; then before_ref=$2; fi
if [ -z "$before_ref" ] && [ -z "${BENCH_BEFORE:-}" ]; then
  echo "usage: bench/jobs.sh --before REF (or BENCH_BEFORE=FOLDER bench/jobs.sh)" >&2
  exit 2
fi
build_tools
build_before "$before_ref"
runs=${RUNS:-7}
work=$(mktemp -d "${TMPDIR:-/tmp}/jobs-bench-XXXXXX")
at_exit "rm -rf '$work'"
echo "load averages at the start: $(machine_load)"

# program WHICH TOOL: the tool of this build (after) or of the other (before).
program() { if [ "$1" = before ]; then echo "$before_build/$2/$2"; else tool "$2"; fi; }

# trackweld: one output for both builds, removed before each run.
mkdir -p "$work/join/in" "$work/join/out"
head -c $((40 * 1000 * 1000)) /dev/urandom > "$work/join/in/fixed.iso"
head -c $((300 * 1000 * 1000)) /dev/urandom > "$work/join/in/track05.iso"
join() { "$(program "$1" trackweld)" --set "txtInput=$work/join/in" --set "txtOutput=$work/join/out/" --set chkCleanup=0 --press cmdJoin; }
prepare_join_before() { rm -f "$work/join/out/fixed.iso"; }
run_join_before() { join before; }
prepare_join_after() { rm -f "$work/join/out/fixed.iso"; }
run_join_after() { join after; }

# stackbind: one list for both builds, its archive removed before each run.
make_members "$work/bind"
bind() { "$(program "$1" stackbind)" --set "txtInput=$work/bind/data.als" --press cmdCreate; }
prepare_bind_before() { rm -f "$work/bind/data.afs"; }
run_bind_before() { bind before; }
prepare_bind_after() { rm -f "$work/bind/data.afs"; }
run_bind_after() { bind after; }

# ratesieve: one flat folder of 20000 files, copied afresh before each run.
python3 "$bench_root/tests/support/make_adx.py" rates "$work/sort/pristine" 20000
sort_files() { "$(program "$1" ratesieve)" --set "txtDir=$work/sort/$1" --set chkChannels=1 --press cmdSort; }
prepare_sort_before() { rm -rf "$work/sort/before" && cp -r "$work/sort/pristine" "$work/sort/before"; }
run_sort_before() { sort_files before; }
prepare_sort_after() { rm -rf "$work/sort/after" && cp -r "$work/sort/pristine" "$work/sort/after"; }
run_sort_after() { sort_files after; }

# wrapswap: one folder of 2000 streams for both builds, sources kept, outputs removed before each
# run.
python3 "$bench_root/tests/support/make_adx.py" folder "$work/convert" 2000
convert() { "$(program "$1" wrapswap)" --set "txtInput=$work/convert" --set chkDelete=0 --press cmdConvert; }
prepare_convert_before() { rm -f "$work"/convert/*.sfa; }
run_convert_before() { convert before; }
prepare_convert_after() { rm -f "$work"/convert/*.sfa; }
run_convert_after() { convert after; }

in_turns "$runs" join_before join_after bind_before bind_after sort_before sort_after convert_before convert_after
# The same bytes from both builds.
rm -f "$work/join/out/fixed.iso" && join before && mv "$work/join/out/fixed.iso" "$work/join.before" && join after && cmp "$work/join.before" "$work/join/out/fixed.iso"
diff -r "$work/sort/before" "$work/sort/after"
bind before && mv "$work/bind/data.afs" "$work/bind.before" && bind after && cmp "$work/bind.before" "$work/bind/data.afs"
rm -f "$work"/convert/*.sfa && convert before && mkdir "$work/converted" && mv "$work"/convert/*.sfa "$work/converted/"
convert after && for f in "$work"/converted/*.sfa; do cmp "$f" "$work/convert/$(basename "$f")"; done

echo "before: ${before_ref:-$BENCH_BEFORE}; best of $runs, in turns (the outputs of both builds are the same bytes)"
printf '  %-44s %9s %9s %7s\n' job "before s" "after s" ratio
row() { printf '  %-44s %9s %9s %7s\n' "$1" "${best[$2_before]}" "${best[$2_after]}" "$(ratio "${best[$2_after]}" "${best[$2_before]}")"; }
row "trackweld, a 1124659200-byte image" join
row "stackbind, 3000 members (1 GiB)" bind
row "ratesieve, 20000 files" sort
row "wrapswap, 2000 streams" convert
echo "  target: each ratio at most 1.02"
echo "load averages at the end: $(machine_load)"
