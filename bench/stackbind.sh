#!/usr/bin/env bash
# stackbind building a standard archive from a list of 3000 members (1 GiB in all, 175 to 525
# KiB each), headless, against cat of the same files into one file, both into a fresh output,
# taking turns after a sync (best of RUNS rounds, default 5); then stackbind's peak memory.
source "$(dirname "$0")/common.sh"
build_tools
work=$(mktemp -d "${TMPDIR:-/tmp}/stackbind-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
runs=${RUNS:-5}
tool=$(tool stackbind)
echo "load averages at the start: $(machine_load)"

make_members "$work/members"
members_size=$(cat "$work"/members/*.bin | wc -c)

prepare_stackbind() { rm -f "$work/members/data.afs"; }
run_stackbind() { "$tool" --set "txtInput=$work/members/data.als" --press cmdCreate; }
prepare_cat() { rm -f "$work/joined.bin"; }
run_cat() { (cd "$work/members" && cat $(tr -d '\r' < data.als) > "$work/joined.bin"); }
in_turns "$runs" stackbind cat
rm -f "$work/members/data.afs"
peak=$(peak_kib "$tool" --set "txtInput=$work/members/data.als" --press cmdCreate)

echo "members: 3000 files, $members_size bytes; archive $(stat -c %s "$work/members/data.afs") bytes"
echo "stackbind: ${best[stackbind]} s"
echo "cat of the same files: ${best[cat]} s"
echo "ratio stackbind / cat: $(ratio "${best[stackbind]}" "${best[cat]}") (target at most 1.3)"
echo "stackbind peak memory: $((peak / 1024)) MiB (${peak} KiB)"
echo "load averages at the end: $(machine_load)"
