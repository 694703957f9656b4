#!/usr/bin/env bash
# tightpack on a ~1 GiB standard-form archive of a few thousand entries, against cp of the same
# file on the same disk (best of 5 each), with tightpack's peak memory. Both replace a file of
# that size, as tightpack replaces the archive: cp writes over an existing copy.
source "$(dirname "$0")/common.sh"
build_tools
work=$(mktemp -d "${TMPDIR:-/tmp}/tightpack-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT

python3 "$bench_root/bench/make_afs.py" "$work/original.afs" 3000 $((1024 * 1024 * 1024))
size=$(stat -c %s "$work/original.afs")
tool=$bench_build/tightpack/tightpack

cd "$work"
t_tool=$(best_of 5 "cp original.afs disc.afs" "$tool" disc.afs)
t_cp=$(best_of 5 "cp original.afs copy.afs" cp original.afs copy.afs)
t_cp_new=$(best_of 5 "rm -f fresh.afs" cp original.afs fresh.afs)
cp original.afs disc.afs
peak=$(peak_kib "$tool" disc.afs)

echo "archive: $size bytes, 3000 entries"
echo "tightpack: ${t_tool} s"
echo "cp over an existing copy: ${t_cp} s"
echo "cp to a new name (nothing replaced): ${t_cp_new} s"
echo "ratio tightpack / cp: $(ratio "$t_tool" "$t_cp") (target at most 1.3)"
echo "ratio tightpack / cp to a new name: $(ratio "$t_tool" "$t_cp_new")"
echo "tightpack peak memory: $((peak / 1024)) MiB (${peak} KiB; target under 8 MiB)"
