# Shared by the benchmark scripts: builds the tools and times commands.
set -euo pipefail
bench_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bench_build=$bench_root/build-bench

build_tools() {
  "$bench_root/scripts/setup.sh" --test
  cmake -S "$bench_root" -B "$bench_build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBENCHKIT_TESTS=OFF > /dev/null
  cmake --build "$bench_build" > /dev/null
}

# seconds COMMAND...: wall time of one run, in seconds.
seconds() {
  local start end
  start=$(date +%s.%N)
  "$@" > /dev/null
  end=$(date +%s.%N)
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

# peak_kib COMMAND...: the peak resident memory of one run, in KiB.
peak_kib() {
  /usr/bin/time -v "$@" 2>&1 > /dev/null | awk -F: '/Maximum resident set size/ {gsub(/ /, "", $2); print $2}'
}

ratio() { printf '%.2f\n' "$(echo "$1 / $2" | bc -l)"; }
