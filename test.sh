#!/usr/bin/env bash
# Builds the whole kit and runs every test. Installs missing Debian packages first.
#   ./test.sh             the normal build, in build/
#   ./test.sh --sanitize  the same suite built with AddressSanitizer and
#                         UndefinedBehaviorSanitizer, in build-sanitize/; any report fails
#   ./test.sh --windows   the whole kit cross-built for 64-bit Windows with MinGW-w64, in
#                         build-windows/, and its tests run under wine on a virtual display;
#                         each program is also held against its Linux build (built in build/)
# Further arguments go to ctest (for example -R Tightpack).
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
build=$root/build
options=(-DBENCHKIT_WERROR=ON)
if [ "${1:-}" = "--windows" ]; then
  shift
  windows=$root/build-windows
  # One Windows run at a time in this tree: a second one would build under the first's programs
  # and make its wine prefixes anew while the first's server and programs use them. The lock is
  # this shell's; programs of the run (ctest, wine) hold it too while they live.
  mkdir -p "$windows"
  exec {lock}> "$windows/.test-run.lock"
  flock -n "$lock" || { echo "Another ./test.sh --windows runs in $root: wait until it ends." >&2; exit 1; }
  "$root/scripts/setup.sh" --windows
  cmake -S "$root" -B "$build" -G Ninja "${options[@]}"
  cmake --build "$build"  # the Linux programs, which the Windows ones are held against
  build=$windows
  # The release build the zip is made of (scripts/windows-release.sh), with the tests.
  cmake -S "$root" -B "$build" -G Ninja "${options[@]}" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" -DBENCHKIT_GTEST_SOURCE=/usr/src/googletest \
    -DBENCHKIT_LINUX_BUILD="$root/build"
  BENCHKIT_BUILDING=1 cmake --build "$build"  # runs nothing under wine (cmake/wine-run.sh)
  # A wine of the build's own (the prefix the toolchain file names) with the fonts and settings
  # the windows need (scripts/wine-prefix.sh), and one at each other DPI the windows' test is
  # run at (125, 150 and 200 %). One persistent server serves the whole run and is ended
  # however the run ends. The windows the tests show go to a virtual display of the run's own.
  # Since no other run holds the lock, a server of these prefixes that runs now was left by a
  # run that was killed: it ends.
  for prefix in "$build"/wine "$build"/wine-*dpi; do
    if [ -n "$("$root/cmake/wine-server-pid.sh" "$prefix")" ]; then
      echo "Ending the wine server of $prefix that an earlier run left running." >&2
      WINEPREFIX=$prefix wineserver --kill
      WINEPREFIX=$prefix wineserver --wait
    fi
  done
  "$root/scripts/wine-prefix.sh" "$build/wine" 96
  for dpi in 120 144 192; do "$root/scripts/wine-prefix.sh" "$build/wine-${dpi}dpi" "$dpi"; done
  export WINEPREFIX=$build/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  wineserver --persistent {lock}>&- ||  # the server outlives a run that is killed: not with the lock
    { echo "A wine server of $WINEPREFIX is running already (another test run?); end it: WINEPREFIX=$WINEPREFIX wineserver -k" >&2; exit 1; }
  for _ in $(seq 50); do  # the server is found once it works in its folder
    server=$("$root/cmake/wine-server-pid.sh" "$WINEPREFIX") && [ -n "$server" ] && break
    sleep 0.1
  done
  # If that server ended before the run's end, the programs it ran then were cut off, and none
  # starts after (cmake/wine-run.sh fails each of them, saying so): the run says so at its end too.
  export BENCHKIT_PERSISTENT_WINEPREFIX=$WINEPREFIX
  trap 'readlink "/proc/$server/cwd" > /dev/null || echo "The wine server of the run (process $server) ended during it." >&2
        wineserver --kill; wineserver --wait' EXIT
  "$root/scripts/with-display.sh" ctest --test-dir "$build" --output-on-failure -j"$(nproc)" --timeout 300 "$@"
  exit
fi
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
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" --timeout 300 "$@"
