#!/usr/bin/env bash
# Runs a command with a virtual display of its own: scripts/with-display.sh COMMAND...
# Xvfb picks a free display (no other's lock in the way), keeps it through its clients coming and
# going (-noreset), and names it in DISPLAY once it takes clients; it ends with the command. An
# Xvfb that does not come up within a minute (it ended, or hangs) ends the run, with what it said.
set -euo pipefail
log=$(mktemp "${TMPDIR:-/tmp}/with-display-XXXXXX")
exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 1600x1200x24 -nolisten tcp -noreset > "$log" 2>&1 &
xvfb=$!
trap 'kill $xvfb 2> /dev/null || true; rm -f "$log"' EXIT
# The display's number, written by Xvfb once it listens; none if it ends first or takes too long.
number=
for _ in $(seq 60); do
  if read -r -t 1 -u "$displayfd" number; then break; fi
  kill -0 "$xvfb" 2> /dev/null || break
done
if [ -z "$number" ]; then
  if kill -0 "$xvfb" 2> /dev/null; then
    echo "with-display.sh: Xvfb gave no display within a minute; its output:" >&2
  else
    echo "with-display.sh: Xvfb ended without giving a display; its output:" >&2
  fi
  cat "$log" >&2
  exit 1
fi
export DISPLAY=:$number
for _ in $(seq 100); do xdpyinfo > /dev/null 2>&1 && break; sleep 0.05; done
status=0
"$@" || status=$?
exit $status
