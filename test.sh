#!/usr/bin/env bash
# Builds the whole kit and runs every test. Installs missing Debian packages first.
#   ./test.sh             the normal build, in build/
#   ./test.sh --sanitize  the same suite built with AddressSanitizer and
#                         UndefinedBehaviorSanitizer, in build-sanitize/; any report fails
# Further arguments go to ctest (for example -R Tightpack).
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
build=$root/build
options=(-DBENCHKIT_WERROR=ON)
if [ "${1:-}" = "--sanitize" ]; then
  shift
  build=$root/build-sanitize
  options+=(-DBENCHKIT_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo)
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1:detect_stack_use_after_return=1"
  export LSAN_OPTIONS="suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$root/tests/sanitizers/ubsan.supp"
fi
"$root/scripts/setup.sh" --test
cmake -S "$root" -B "$build" -G Ninja "${options[@]}"
cmake --build "$build"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" "$@"
