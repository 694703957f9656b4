#!/usr/bin/env bash
# tightpack against the shell's own safe replace of the same archive, cp A T && sync T && mv T A
# (the copy on the disk before it takes the archive's name, as tightpack's new archive is),
# taking turns after a sync, best of RUNS rounds (default 3), on two archives:
# - about 1 GiB in the standard form, 4096 entries of 256 KiB: the copy itself;
# - 65535 entries of 2 to 6 KiB: what each entry costs beyond the copy.
# With BENCH_TOOLS=FOLDER (another build, say of the commit before a change) that build's
# tightpack takes its turns too, as "before". Also tightpack's peak memory (target: under 8 MiB).
source "$(dirname "$0")/common.sh"
build_tools
work=$(mktemp -d "${TMPDIR:-/tmp}/tightpack-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"
python3 "$bench_root/tests/support/make_afs.py" large.afs 4096 $((1024 * 1024 * 1024)) fixed
python3 "$bench_root/tests/support/make_afs.py" small.afs 65535 $((65535 * 4096))

after=$bench_build/tightpack/tightpack
cases=(after peer)
if [ -n "${BENCH_TOOLS:-}" ]; then
  before=$(other_tool tightpack)
  cases=(before after peer)
fi
prepare_after() { cp "$archive" disc.afs; }
run_after() { "$after" disc.afs; }
prepare_before() { cp "$archive" disc.afs; }
run_before() { "$before" disc.afs; }
prepare_peer() { cp "$archive" peer.afs; }
run_peer() { cp peer.afs peer.tmp && sync peer.tmp && mv peer.tmp peer.afs; }

echo "load averages at the start: $(machine_load)"
for archive in large.afs small.afs; do
  entries=$(python3 -c 'import struct, sys; print(struct.unpack("<i", open(sys.argv[1], "rb").read(8)[4:])[0])' "$archive")
  echo "$archive: $(stat -c %s "$archive") bytes, $entries entries"
  in_turns "${RUNS:-3}" "${cases[@]}"
  for case in "${cases[@]}"; do
    [ "$case" = peer ] && continue
    echo "  tightpack ($case): ${best[$case]} s, ratio against cp + sync + mv: $(ratio "${best[$case]}" "${best[peer]}"), per entry beyond it: $(printf '%.2f' "$(echo "(${best[$case]} - ${best[peer]}) * 1000000 / $entries" | bc -l)") us"
  done
  echo "  cp + sync + mv: ${best[peer]} s"
  for case in "${cases[@]}"; do
    [ "$case" = peer ] && continue
    cp "$archive" disc.afs
    program=$after && [ "$case" = before ] && program=$before
    echo "  tightpack ($case) peak memory: $(peak_kib "$program" disc.afs) KiB (target under 8192)"
  done
done
echo "load averages at the end: $(machine_load)"
