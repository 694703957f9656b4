#!/usr/bin/env bash
# scripts/fuzz.sh [SECONDS [TARGET...]]
# Runs every fuzz target (or the named ones, such as adx_streams) for SECONDS each (default 60)
# on its corpus, and prints per target the executions and the findings. The corpus starts from
# the seeds the project's own code makes and grows in build-fuzz/corpus/; inputs that break a
# property or crash are kept in build-fuzz/findings/<target>/ (copy them to
# tests/fuzz/regressions/<target>/ once fixed).
# Exit code 1 when any target found something.
set -euo pipefail
seconds=${1:-60}
shift $(($# > 0 ? 1 : 0))
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-fuzz
"$root/scripts/setup.sh" --fuzz
# Quiet unless something fails (ninja says what failed on its standard output).
quietly() {
  local output
  output=$("$@" 2>&1) || { printf '%s\n' "$output" >&2; echo "fuzz.sh: the fuzz build failed: $*" >&2; exit 2; }
}
quietly env CXX=clang++-14 cmake -S "$root" -B "$build" -G Ninja -DBENCHKIT_FUZZ=ON -DBENCHKIT_TESTS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
quietly cmake --build "$build" --target fuzz_targets

export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
found=0
printf '%-16s %12s %9s\n' target executions findings
programs=("$build"/tests/fuzz/fuzz_*)
if [ $# -gt 0 ]; then
  programs=()
  for name in "$@"; do programs+=("$build/tests/fuzz/fuzz_$name"); done
fi
for program in "${programs[@]}"; do
  name=${program##*/fuzz_}
  if [ ! -x "$program" ]; then
    echo "no fuzz target '$name'" >&2
    exit 2
  fi
  corpus=$build/corpus/$name
  findings=$build/findings/$name
  mkdir -p "$corpus" "$findings"
  BENCHKIT_WRITE_SEEDS=$corpus "$program" > /dev/null 2>&1
  log=$build/$name.log
  set +e
  "$program" "$corpus" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$findings/" \
    -timeout=20 -rss_limit_mb=2048 > "$log" 2>&1
  set -e
  runs=$(awk '/stat::number_of_executed_units/ {print $2}' "$log" | tail -n 1)
  count=$(find "$findings" -type f | wc -l)
  printf '%-16s %12s %9s\n' "$name" "${runs:-?}" "$count"
  if [ "$count" -gt 0 ]; then
    found=1
    grep -m 5 -E "property broken|ERROR|SUMMARY" "$log" | sed 's/^/    /'
  fi
done
exit $found
