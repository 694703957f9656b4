#!/bin/sh
# wine-run.sh WINE PROGRAM [ARGUMENTS...]: runs a Windows program under wine for ctest, its
# standard output and error passed on unchanged, its exit code returned.
# The first program of a wine session starts wine's own services, which keep the output they
# inherit open long after the program has ended: ctest would wait for them until its timeout.
# So the program writes to files, and this script hands their content on.
set -u
wine=$1
shift
out=$(mktemp "${TMPDIR:-/tmp}/wine-run-out-XXXXXX")
err=$(mktemp "${TMPDIR:-/tmp}/wine-run-err-XXXXXX")
trap 'rm -f "$out" "$err"' EXIT
code=0
"$wine" "$@" < /dev/null > "$out" 2> "$err" || code=$?
cat "$out"
cat "$err" >&2
exit "$code"
