#!/bin/sh
# wine-run.sh WINE PROGRAM [ARGUMENTS...]: runs a Windows program under wine for ctest, its
# standard output and error passed on unchanged, its exit code returned.
# The first program of a wine session starts wine's own services, which keep the output they
# inherit open long after the program has ended: ctest would wait for them until its timeout.
# So the program writes to files, and this script hands their content on.
set -u
# A build runs none of its Windows programs (its generators are built for the build machine):
# ./test.sh --windows builds with this set, so a build step that would need wine fails at once.
if [ -n "${BENCHKIT_BUILDING:-}" ]; then
  echo "wine-run.sh: the build would run $2 under wine; a build's own tools must be built for this machine" >&2
  exit 1
fi
wine=$1
shift
args="$*"  # the program and its arguments
here=$(dirname "$0")
out=$(mktemp "${TMPDIR:-/tmp}/wine-run-out-XXXXXX")
err=$(mktemp "${TMPDIR:-/tmp}/wine-run-err-XXXXXX")
trap 'rm -f "$out" "$err"' EXIT
run() {
  code=0
  "$wine" "$@" < /dev/null > "$out" 2> "$err" || code=$?
}
# Whether wine itself said it could not start the program: it could not reach or start its
# server, which it does before it loads the program (these are wine's own fatal messages, shown
# whatever WINEDEBUG says), and the program wrote nothing. Only then is it certain that the
# program never ran.
# A test program (a gtest program, asked for its tests or one of them, or a fuzz target's replay)
# is as certain: it writes and flushes a first line before any test runs, so one that failed
# without a word never reached its tests. Under load about one wine start in a thousand ends so,
# with code 1 and not a word from wine either.
never_started() {
  [ "$code" -ne 0 ] && [ ! -s "$out" ] || return 1
  if [ ! -s "$err" ]; then
    case " $args " in */replay_*.exe" "* | *" --gtest_filter="* | *" --gtest_list_tests "*) return 0 ;; esac
    return 1
  fi
  ! grep -Evq '^wine: (chdir to .*/server-|could not exec wineserver|for some mysterious reason, the wine server|a wine server seems to be running, but I cannot connect)' "$err"
}
# Whether the persistent server that served the prefix when the program started (./test.sh
# --windows keeps one for its whole run) has ended since; a server of its own ends whenever no
# program needs it, which cuts none off. An ended server whose parent has not collected it yet
# still has a process id, but no folder.
server_ended() { [ -n "$server" ] && ! readlink "/proc/$server/cwd" > /dev/null 2>&1; }

server=$("$here/wine-server-pid.sh" "$WINEPREFIX" --persistent)
# ./test.sh --windows names the prefix its persistent server serves: without that server, every
# program would start a server of its own, which may end under the next one that starts. Such a
# run would say nothing of the programs, so none is started.
if [ -z "$server" ] && [ "${BENCHKIT_PERSISTENT_WINEPREFIX:-}" = "$WINEPREFIX" ]; then
  echo "wine-run.sh: the persistent wine server of $WINEPREFIX that ./test.sh --windows started has ended (something else ended it: scripts/wine-prefix.sh, or wineserver -k on this prefix?), so $1 is not started" >&2
  exit 1
fi
run "$@"
for _ in 1 2; do
  never_started || break
  server_ended && break  # no start counts without the run's server (said below)
  if [ -s "$err" ]; then
    echo "wine-run.sh: wine could not start the program (it said: $(tr '\n' ' ' < "$err")); it never ran, so it is started again:" >&2
  else
    echo "wine-run.sh: the test program ended with exit code $code before its first line; it never reached its tests, so it is started again:" >&2
  fi
  server=$("$here/wine-server-pid.sh" "$WINEPREFIX" --persistent)
  run "$@"
done
cat "$out"
cat "$err" >&2
# A program that fails without a word (not even its test framework's first line) is said so,
# with what wine returned, so such a failure can be told from one of the program's own.
if [ "$code" -ne 0 ] && [ ! -s "$out" ] && [ ! -s "$err" ]; then
  echo "wine-run.sh: $1 ended with exit code $code and wrote nothing" >&2
fi
# A wine server that ends takes its programs with it, whatever they were doing: they end with
# code 1, or even 0, and lose the output they had not yet flushed. Such a run says nothing of the
# program, and it is not run again: it may have changed or deleted files already.
if server_ended; then
  echo "wine-run.sh: the wine server of $WINEPREFIX (process $server) ended while the program ran (exit code $code): the program may have been cut off, so this run counts as failed; nothing ends the server of ./test.sh --windows but the run itself, so something else did (scripts/wine-prefix.sh or wineserver -k on this prefix?)" >&2
  [ "$code" -ne 0 ] || code=1
fi
exit "$code"
