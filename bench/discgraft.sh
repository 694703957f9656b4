#!/usr/bin/env bash
# discgraft "File Dates" on two ~700 MB images (sparse) whose directory areas run past the
# 614400-byte limit (40 folders of 20 files plus one folder of 12000), with a 600-item list of
# names that all lie inside the limit in both images, and with one of 600 names that do not
# exist (each of those is searched through both whole areas). Prints the job's time (the headless run minus a run that only
# loads the window, best of 5 each) and the bytes read from each image (counted with strace).
source "$(dirname "$0")/common.sh"
build_tools
command -v strace > /dev/null || { echo "strace is needed to count the bytes read" >&2; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/discgraft-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
tool=$(tool discgraft)
size=$((700 * 1024 * 1024))

# make_image TREE IMAGE DATE: the bench tree with every time set to DATE, made into an image
# and stretched to 700 MB without taking disk space.
make_image() {
  python3 - "$1" <<'PY'
import os, sys
root = sys.argv[1]
for d in range(40):
    os.makedirs(f"{root}/D{d:02}")
    for i in range(20):
        with open(f"{root}/D{d:02}/F{d:02}{i:02}.BIN", "w") as f:
            f.write(f"file {d} {i}\n")
os.makedirs(f"{root}/ZZFILL")
for i in range(12000):
    open(f"{root}/ZZFILL/Z{i:05}.BIN", "w").close()
PY
  find "$1" -exec touch -d "$3" {} +
  TZ=UTC genisoimage -quiet -o "$2" "$1"
  truncate -s "$size" "$2"
}
make_image "$work/source-tree" "$work/source.iso" "2001-02-03 04:05:06 UTC"
make_image "$work/dest-tree" "$work/dest.iso" "2011-12-13 14:15:16 UTC"
rm -rf "$work/source-tree" "$work/dest-tree"
mkdir "$work/found" "$work/missing"
# genisoimage lays the folders out in the host's directory order: list 600 files of folders
# whose sector lies within 300 sectors of the root in both images.
for image in source dest; do TZ=UTC iso-info --no-header -l "$work/$image.iso" > "$work/$image.listing"; done
python3 - "$work/source.listing" "$work/dest.listing" > "$work/found/files.txt" <<'PY'
import re, sys
def reachable(path):
    folders, files, folder, root = {}, {}, None, None
    for line in open(path):
        if line.startswith("/"):
            folder = line.strip()[:-1]
        m = re.match(r"\s+([d-]) \[LSN\s+(\d+)\]\s+\d+ .{20}\s+(\S+)$", line)
        if m and m.group(3) == ".":
            folders[folder] = int(m.group(2))
        elif m and m.group(1) == "-":
            files.setdefault(folder, []).append(m.group(3).upper())
    root = folders["/"]
    return {name for f, names in files.items() if f.startswith("/d") and folders[f] - root < 300 for name in names}
names = sorted(reachable(sys.argv[1]) & reachable(sys.argv[2]))[:600]
assert len(names) == 600, len(names)
sys.stdout.write("".join(n + "\r\n" for n in names))
PY
for n in $(seq -w 0 599); do printf 'MISSING%s.BIN\r\n' "$n"; done > "$work/missing/files.txt"

args=(--set "txtSource=$work/source.iso" --set "txtDest=$work/dest.iso")
load_only() { BENCHKIT_DRIVE_D=$work/found "$tool" "${args[@]}" 2> /dev/null; }
patch_found() { BENCHKIT_DRIVE_D=$work/found "$tool" "${args[@]}" --press cmdPatch 2> /dev/null; }
patch_missing() { BENCHKIT_DRIVE_D=$work/missing "$tool" "${args[@]}" --press cmdPatch 2> /dev/null; }

# bytes_read LISTFOLDER: bytes read from each image during one run, from the system calls.
bytes_read() {
  BENCHKIT_DRIVE_D=$1 strace -f -qq -e trace=openat,read,pread64,close -o "$work/trace" \
    "$tool" "${args[@]}" --press cmdPatch 2> /dev/null
  awk -v src="$work/source.iso" -v dst="$work/dest.iso" '
    /openat\(/ { if (match($0, /"[^"]*"/)) { p = substr($0, RSTART + 1, RLENGTH - 2); fd = $NF; if (fd >= 0) open[fd] = p } next }
    /close\(/ { if (match($0, /close\([0-9]+/)) delete open[substr($0, RSTART + 6, RLENGTH - 6)]; next }
    /(pread64|read)\(/ { if (match($0, /read(64)?\([0-9]+/)) { s = substr($0, RSTART, RLENGTH); sub(/.*\(/, "", s); if ((s in open) && $NF > 0) got[open[s]] += $NF } }
    END { printf "source %d bytes, destination %d bytes\n", got[src], got[dst] }' "$work/trace"
}

echo "load averages at the start: $(machine_load)"
t_load=$(best_of 5 : load_only)
t_found=$(best_of 5 : patch_found)
t_missing=$(best_of 5 : patch_missing)
job() { printf '%.3f\n' "$(echo "$1 - $t_load" | bc -l)"; }

echo "images: $(stat -c %s "$work/dest.iso") bytes each (sparse), directory areas past 614400 bytes"
echo "program start and window load alone: ${t_load} s"
echo "600 names found: ${t_found} s in all, job $(job "$t_found") s; read: $(bytes_read "$work/found")"
echo "600 names missing: ${t_missing} s in all, job $(job "$t_missing") s; read: $(bytes_read "$work/missing")"
echo "target: well under a second per job; reads near 614400 per image plus 7 bytes per found item from the source"
echo "load averages at the end: $(machine_load)"
