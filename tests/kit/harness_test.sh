#!/usr/bin/env bash
# The harness of the Windows tests, with stand-ins for wine, its server and Xvfb:
# - cmake/wine-run.sh runs a program once more only when it certainly never ran (wine said it
#   could not start it, or a test program failed before its first line), saying so; a program cut off by the end of the run's persistent server fails and
#   is not run again; a program that fails by itself is its own result;
# - scripts/with-display.sh gives up with a message when Xvfb ends without a display.
#   harness_test.sh SOURCE_FOLDER
set -euo pipefail
source=$1
work=$(mktemp -d)
trap 'kill "$server" 2> /dev/null || true; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
mkdir -p "$work/bin" "$work/prefix" "$work/runs"
export WINEPREFIX=$work/prefix

# A persistent server of the prefix, as ./test.sh --windows keeps one: a process named
# wineserver, started with --persistent, working in the folder named after the prefix.
id=server-$(printf '%x' "$(stat -c %d "$WINEPREFIX")")-$(printf '%x' "$(stat -c %i "$WINEPREFIX")")
mkdir -p "$work/tmp/$id"
printf '#!/bin/sh\ntrap '"'"'kill $!; exit'"'"' TERM\nsleep 600 &\nwait\n' > "$work/bin/wineserver"
chmod +x "$work/bin/wineserver"
start_server() {
  (cd "$work/tmp/$id" && exec "$work/bin/wineserver" --persistent) &
  server=$!
  for _ in $(seq 100); do
    [ "$("$source/cmake/wine-server-pid.sh" "$WINEPREFIX" --persistent)" = "$server" ] && return
    sleep 0.05
  done
  fail "the stand-in server is not found as the prefix's persistent server"
}
start_server

# The stand-in for wine: runs the case named by its argument, counting its runs.
cat > "$work/bin/wine" << 'WINE'
#!/bin/bash
runs=$RUNS/$1
echo x >> "$runs"
case "$1" in
  starts-late)  # wine's own message on the first try: it never reached its server
    if [ "$(wc -l < "$runs")" -eq 1 ]; then
      echo "wine: chdir to /tmp/wine-Ab12Cd/server-fe00-1234 : No such file or directory" >&2
      exit 1
    fi
    echo "ran" ;;
  never-starts) echo "wine: a wine server seems to be running, but I cannot connect to it." >&2; exit 1 ;;
  fails) exit 3 ;;  # nothing written: the program's own failure, or one that says nothing
  silent-at-first)  # a test program that ends before its framework's first line, once
    [ "$(wc -l < "$runs")" -eq 1 ] && exit 1
    echo "[==========] Running 1 test" ;;
  test-fails) echo "[==========] Running 1 test"; exit 1 ;;
  cut-off) echo "half" > "$RUNS/files"; kill "$SERVER"; sleep 0.2; exit 0 ;;
esac
WINE
chmod +x "$work/bin/wine"
export RUNS=$work/runs SERVER=$server
# run CASE [ARGUMENTS...]: wine-run.sh's output (both streams) in $said, its exit code in $code.
run() {
  code=0
  said=$("$source/cmake/wine-run.sh" "$work/bin/wine" "$@" 2>&1) || code=$?
}
runs() { wc -l < "$work/runs/$1"; }

run starts-late
[ "$code" -eq 0 ] || fail "a program wine could not start at first ended with $code: $said"
[ "$(runs starts-late)" -eq 2 ] || fail "a program wine could not start at first ran $(runs starts-late) times"
grep -q "never ran, so it is started again" <<< "$said" || fail "the second start is not said: $said"
grep -qx "ran" <<< "$said" || fail "the output of the second start is missing: $said"

run never-starts
[ "$code" -ne 0 ] || fail "a program wine can never start passed"
[ "$(runs never-starts)" -eq 3 ] || fail "a program wine can never start was tried $(runs never-starts) times, not 3"

run fails
[ "$code" -eq 3 ] || fail "a program that fails by itself ended with $code, not its own 3"
[ "$(runs fails)" -eq 1 ] || fail "a program that fails by itself ran $(runs fails) times"
grep -q "started again" <<< "$said" && fail "a program that ran was said to be started again: $said"

# A test program (named with --gtest_filter, as ctest runs one) that failed without a word never
# reached its tests: it is started again, saying so; one that wrote its first line is its own
# result, and a program that is no test program is never started again for its silence.
run silent-at-first --gtest_filter=Suite.Test
[ "$code" -eq 0 ] && [ "$(runs silent-at-first)" -eq 2 ] || fail "a test program silent at first: $code after $(runs silent-at-first) runs: $said"
grep -q "never reached its tests, so it is started again" <<< "$said" || fail "the second start is not said: $said"
run test-fails --gtest_filter=Suite.Test
[ "$code" -eq 1 ] && [ "$(runs test-fails)" -eq 1 ] || fail "a failing test: $code after $(runs test-fails) runs"
run fails
[ "$code" -eq 3 ] && [ "$(runs fails)" -eq 2 ] || fail "a silent program that is no test program: $code after $(runs fails) runs in all"
grep -q "wrote nothing" <<< "$said" || fail "a program's silent failure is not said: $said"

run cut-off
[ "$code" -ne 0 ] || fail "a program cut off by the end of the persistent server passed"
[ "$(runs cut-off)" -eq 1 ] || fail "a program cut off by the end of its server ran $(runs cut-off) times: it may have changed files"
grep -q "ended while the program ran" <<< "$said" || fail "the server's end is not said: $said"

# Without a persistent server, a program starts a server of its own: nothing to end, nothing said
# about one; but where ./test.sh --windows keeps one for the prefix, its end stops every start.
wait "$server" 2> /dev/null || true
run fails
[ "$code" -eq 3 ] && ! grep -q "server" <<< "$said" || fail "without a persistent server: $code, $said"
BENCHKIT_PERSISTENT_WINEPREFIX=$WINEPREFIX run fails
[ "$code" -ne 0 ] && [ "$(runs fails)" -eq 3 ] || fail "a program started after the run's persistent server ended: $code, $(runs fails) runs"
grep -q "is not started" <<< "$said" || fail "the missing persistent server is not said: $said"

# An Xvfb that ends at once: with-display.sh says so, with what Xvfb said, and never runs the command.
printf '#!/bin/sh\necho "Fatal server error: no screens" >&2\nexit 1\n' > "$work/bin/Xvfb"
chmod +x "$work/bin/Xvfb"
code=0
said=$(PATH=$work/bin:$PATH timeout 120 "$source/scripts/with-display.sh" touch "$work/ran" 2>&1) || code=$?
[ "$code" -eq 1 ] || fail "with-display.sh ended with $code when Xvfb failed: $said"
grep -q "Xvfb ended without giving a display" <<< "$said" && grep -q "no screens" <<< "$said" || fail "with-display.sh did not say why: $said"
[ ! -e "$work/ran" ] || fail "with-display.sh ran its command without a display"
echo "harness ok"
