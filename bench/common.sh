# Shared by the benchmark scripts: builds the tools and times commands.
set -euo pipefail
bench_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bench_build=$bench_root/build-bench

build_tools() {
  "$bench_root/scripts/setup.sh" --test
  cmake -S "$bench_root" -B "$bench_build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBENCHKIT_TESTS=OFF > /dev/null
  cmake --build "$bench_build" > /dev/null
}

# at_exit COMMAND: runs COMMAND (a shell text) when the script ends, however it ends, after the
# commands given before it.
bench_exit=""
at_exit() {
  bench_exit="$1; $bench_exit"
  trap 'eval "$bench_exit"' EXIT
}

# build_before REF: the programs of revision REF, built in a scratch worktree of their own under
# the folder for temporary files (removed when the script ends), for a before and after
# comparison in one run; sets before_build to their build folder. BENCH_BEFORE=FOLDER takes the
# programs of a build made before instead (a build folder holding TOOL/TOOL).
before_build=""
build_before() {
  if [ -n "${BENCH_BEFORE:-}" ]; then
    before_build=$BENCH_BEFORE
    return
  fi
  local tree
  tree=$(mktemp -d "${TMPDIR:-/tmp}/bench-before-XXXXXX")
  at_exit "git -C '$bench_root' worktree remove --force '$tree' > /dev/null 2>&1 || true"
  git -C "$bench_root" worktree add --detach "$tree" "$1" > /dev/null 2>&1
  before_build=$tree/build-bench
  cmake -S "$tree" -B "$before_build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBENCHKIT_TESTS=OFF > /dev/null
  cmake --build "$before_build" > /dev/null
}

# make_members FOLDER: stackbind's bench list, FOLDER/data.als, of 3000 members of 175 to 525
# KiB each (1 GiB in all), the same every time.
make_members() {
  mkdir -p "$1"
  python3 - "$1" <<'PY'
import os, random, sys
folder = sys.argv[1]
rng = random.Random(5)
block = os.urandom(1 << 20)
total = 1 << 30
lengths = [int(total / 3000 * rng.uniform(0.5, 1.5)) for _ in range(3000)]
with open(os.path.join(folder, "data.als"), "w", newline="") as als:
    for i, length in enumerate(lengths):
        name = "m%04d.bin" % i
        with open(os.path.join(folder, name), "wb") as out:
            out.write((block * (length // len(block) + 1))[:length])
        als.write(name + "\r\n")
PY
}

# tool NAME: the program to time. BENCH_TOOLS=FOLDER times the programs in FOLDER instead (the
# tools of another build, for a before and after comparison): a folder of programs, or a build
# folder, which holds each in a folder of its name.
tool() {
  if [ -n "${BENCH_TOOLS:-}" ]; then other_tool "$1"; else echo "$bench_build/$1/$1"; fi
}
other_tool() {
  if [ -d "$BENCH_TOOLS/$1" ]; then echo "$BENCH_TOOLS/$1/$1"; else echo "$BENCH_TOOLS/$1"; fi
}

# seconds COMMAND...: wall time of one run, in seconds. Read from bash's own clock, so that no
# process started for the timing is timed with the command.
seconds() {
  local start end
  start=$EPOCHREALTIME
  "$@" > /dev/null
  end=$EPOCHREALTIME
  echo "$end - $start" | bc -l
}

# best_of N PREPARE COMMAND...: the best wall time of N runs, PREPARE run untimed before each.
best_of() {
  local runs=$1 prepare=$2 best="" t
  shift 2
  for _ in $(seq "$runs"); do
    eval "$prepare"
    sync
    t=$(seconds "$@")
    if [ -z "$best" ] || [ "$(echo "$t < $best" | bc -l)" = 1 ]; then best=$t; fi
  done
  printf '%.3f\n' "$best"
}

# in_turns N CASE...: N rounds in which every CASE runs once, in the order given, so that all
# of them meet the same state of the disk and its cache. A case is two shell functions:
# prepare_CASE (untimed, followed by a sync) and run_CASE (timed). Sets best[CASE] to the
# best wall time of each case, in seconds.
declare -A best
in_turns() {
  local runs=$1 case t
  shift
  for case in "$@"; do best[$case]=""; done
  for _ in $(seq "$runs"); do
    for case in "$@"; do
      "prepare_$case"
      sync
      t=$(seconds "run_$case")
      if [ -z "${best[$case]}" ] || [ "$(echo "$t < ${best[$case]}" | bc -l)" = 1 ]; then best[$case]=$(printf '%.4f' "$t"); fi
    done
  done
}

# peak_kib COMMAND...: the peak resident memory of one run, in KiB.
peak_kib() {
  /usr/bin/time -v "$@" 2>&1 > /dev/null | awk -F: '/Maximum resident set size/ {gsub(/ /, "", $2); print $2}'
}

ratio() { printf '%.2f\n' "$(echo "$1 / $2" | bc -l)"; }

# The machine's load averages (1, 5 and 15 minutes): figures taken on a busy machine vary.
machine_load() { cut -d' ' -f1-3 /proc/loadavg; }
