#!/usr/bin/env bash
# Runs a command with a virtual display of its own: scripts/with-display.sh COMMAND...
# Xvfb picks a free display (no other's lock in the way), keeps it through its clients coming and
# going (-noreset), and names it in DISPLAY once it takes clients; it ends with the command.
set -euo pipefail
exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 1600x1200x24 -nolisten tcp -noreset > /dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2> /dev/null || true' EXIT
read -r -u "$displayfd" number
export DISPLAY=:$number
for _ in $(seq 100); do xdpyinfo > /dev/null 2>&1 && break; sleep 0.05; done
status=0
"$@" || status=$?
exit $status
