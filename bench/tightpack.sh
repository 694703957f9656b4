#!/usr/bin/env bash
# tightpack on a ~1 GiB standard-form archive of a few thousand entries, against cp of the same
# file on the same disk, taking turns after a sync (best of RUNS rounds, default 5), with
# tightpack's peak memory. Both replace a file of that size, as tightpack replaces the
# archive: cp writes over an existing copy.
# tightpack puts the new archive on the disk (fsync) before it deletes the old one, so it is
# also compared with cp followed by "sync FILE", which does the same for the copy; the
# difference between cp with and without the sync is what that flush costs on this disk. A cp
# over an existing copy already starts writing it out when it closes the file (ext4 does so
# for a file cut to zero and rewritten), so the cost shows fully for a cp to a new name.
# TIGHTPACK=/path/to/tightpack times another build (for example one without the flush).
source "$(dirname "$0")/common.sh"
build_tools
work=$(mktemp -d "${TMPDIR:-/tmp}/tightpack-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT

python3 "$bench_root/tests/support/make_afs.py" "$work/original.afs" 3000 $((1024 * 1024 * 1024))
size=$(stat -c %s "$work/original.afs")
tool=${TIGHTPACK:-$(tool tightpack)}

cd "$work"
echo "load averages at the start: $(machine_load)"
prepare_tool() { cp original.afs disc.afs; }
run_tool() { "$tool" disc.afs; }
prepare_cp() { cp original.afs copy.afs; }
run_cp() { cp original.afs copy.afs; }
prepare_cp_sync() { cp original.afs copy.afs; }
run_cp_sync() { cp original.afs copy.afs && sync copy.afs; }
prepare_cp_new() { rm -f fresh.afs; }
run_cp_new() { cp original.afs fresh.afs; }
prepare_cp_new_sync() { rm -f fresh.afs; }
run_cp_new_sync() { cp original.afs fresh.afs && sync fresh.afs; }
in_turns "${RUNS:-5}" tool cp cp_sync cp_new cp_new_sync
t_tool=${best[tool]}
t_cp=${best[cp]}
t_cp_sync=${best[cp_sync]}
t_cp_new=${best[cp_new]}
t_cp_new_sync=${best[cp_new_sync]}
cp original.afs disc.afs
peak=$(peak_kib "$tool" disc.afs)

echo "archive: $size bytes, 3000 entries"
echo "tightpack ($tool): ${t_tool} s"
echo "cp over an existing copy: ${t_cp} s"
echo "cp over an existing copy, then sync FILE: ${t_cp_sync} s"
echo "cp to a new name (nothing replaced): ${t_cp_new} s"
echo "cp to a new name, then sync FILE: ${t_cp_new_sync} s"
echo "cost of the flush over an existing copy (cp + sync FILE - cp): $(printf '%.3f' "$(echo "$t_cp_sync - $t_cp" | bc -l)") s"
echo "cost of the flush to a new name (cp + sync FILE - cp): $(printf '%.3f' "$(echo "$t_cp_new_sync - $t_cp_new" | bc -l)") s"
echo "ratio tightpack / cp: $(ratio "$t_tool" "$t_cp") (cp leaves its copy to be written out later)"
echo "ratio tightpack / (cp + sync FILE): $(ratio "$t_tool" "$t_cp_sync") (target at most 1.3: both put the new file on the disk)"
echo "ratio tightpack / cp to a new name: $(ratio "$t_tool" "$t_cp_new")"
echo "tightpack peak memory: $((peak / 1024)) MiB (${peak} KiB; target under 8 MiB)"
echo "load averages at the end: $(machine_load)"
