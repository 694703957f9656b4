#!/usr/bin/env bash
# trackweld joining a 40 MB "fixed.iso" and a 300 MB track into a 1124659200-byte image, against
# the shell way a user would take (cp the first file, truncate to the start of the track, cat
# the track onto it), both into a fresh output, taking turns so that both meet the same state of
# the disk and its cache, best of 7 each; then trackweld's peak memory, and the same with the
# window loaded but nothing pressed, whose difference is the job's own. The time of such a start
# is shown too: loading the window toolkit is a fixed cost of every run.
source "$(dirname "$0")/common.sh"
build_tools
work=$(mktemp -d "${TMPDIR:-/tmp}/trackweld-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT

image=1124659200
fixed_size=$((40 * 1000 * 1000))
track_size=$((300 * 1000 * 1000))
mkdir -p "$work/in" "$work/tool" "$work/shell"
head -c "$fixed_size" /dev/urandom > "$work/in/fixed.iso"
head -c "$track_size" /dev/urandom > "$work/in/track05.iso"
tool=$(tool trackweld)
join=("$tool" --set "txtInput=$work/in" --set "txtOutput=$work/tool/" --set chkCleanup=0 --press cmdJoin)
shell_way() {
  cp "$work/in/fixed.iso" "$work/shell/fixed.iso"
  truncate -s $((image - track_size)) "$work/shell/fixed.iso"
  cat "$work/in/track05.iso" >> "$work/shell/fixed.iso"
}

prepare_tool() { rm -f "$work/tool/fixed.iso"; }
run_tool() { "${join[@]}"; }
prepare_shell() { rm -f "$work/shell/fixed.iso"; }
run_shell() { shell_way; }
prepare_start() { :; }
run_start() { "$tool" --set "txtInput=$work/in"; }
echo "load averages at the start: $(machine_load)"
in_turns 7 tool shell start
t_tool=${best[tool]}
t_shell=${best[shell]}
t_start=${best[start]}
cmp "$work/tool/fixed.iso" "$work/shell/fixed.iso"

rm -f "$work/tool/fixed.iso"
peak=$(peak_kib "${join[@]}")
idle=$(peak_kib "$tool" --set "txtInput=$work/in")

echo "inputs: fixed.iso $fixed_size bytes, track05.iso $track_size bytes; image $(stat -c %s "$work/tool/fixed.iso") bytes (same bytes as the shell way)"
echo "trackweld: ${t_tool} s"
echo "cp + truncate + cat: ${t_shell} s"
echo "trackweld started with nothing pressed (loading the window toolkit): ${t_start} s"
echo "ratio trackweld / shell way: $(ratio "$t_tool" "$t_shell") (target at most 1.2)"
t_job=$(printf '%.3f' "$(echo "$t_tool - $t_start" | bc -l)")
echo "trackweld less its start-up: ${t_job} s, ratio to the shell way $(ratio "$t_job" "$t_shell")"
echo "trackweld peak memory: ${peak} KiB; window loaded, nothing pressed: ${idle} KiB"
echo "job's own peak memory: $((peak - idle)) KiB (target under 4 MiB beyond the 512 KiB block buffers)"
echo "load averages at the end: $(machine_load)"
