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
here=$(dirname "$0")
out=$(mktemp "${TMPDIR:-/tmp}/wine-run-out-XXXXXX")
err=$(mktemp "${TMPDIR:-/tmp}/wine-run-err-XXXXXX")
trap 'rm -f "$out" "$err"' EXIT
run() {
  code=0
  "$wine" "$@" < /dev/null > "$out" 2> "$err" || code=$?
}
# Whether the server that was there when the program started has ended: at once, after a run
# that ended well (its server is gone before the program is), or within a second after one that
# failed (a server that is killed ends its programs first). An ended server whose parent has not
# collected it yet still has a process id, but no folder.
server_ended() {
  for _ in 1 2 3 4 5 6 7 8 9 10; do
    readlink "/proc/$server/cwd" > /dev/null 2>&1 || return 0
    [ "$code" -eq 0 ] && return 1
    sleep 0.1
  done
  return 1
}
server=$("$here/wine-server-pid.sh" "$WINEPREFIX")
run "$@"
# A wine server that ends takes its programs with it, whatever they were doing: they end with
# code 1, or even 0, and lose the output they had not yet flushed. Such a run says nothing of
# the program, so it is said and the program runs once more (with a server of its own if need be).
if [ -n "$server" ] && server_ended; then
  echo "wine-run.sh: the wine server (process $server) ended while the program ran, which ended it with code $code; it runs once more:" >&2
  run "$@"
fi
cat "$out"
cat "$err" >&2
exit "$code"
