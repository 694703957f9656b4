#!/usr/bin/env bash
# Shows every windowed tool on a virtual display (Xvfb) and saves each window as a PNG, to look
# at after any change to a window:
#   scripts/screenshots.sh [FOLDER]    the Linux windows of build/, into FOLDER
#                                      (default docs/screenshots/linux)
# Each window is shown as it opens, with no window manager around it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/docs/screenshots/linux}
tools=(stackbind hushcut discgraft trackweld seqmend ratesieve wrapswap twincleave)

"$root/scripts/setup.sh" --screenshots
cmake -S "$root" -B "$root/build" -G Ninja > /dev/null
cmake --build "$root/build" --target "${tools[@]}" > /dev/null
mkdir -p "$out"

# Xvfb picks a free display and names it once it takes clients.
exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 1024x768x24 -nolisten tcp -noreset > /dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2> /dev/null || true' EXIT
read -r -u "$displayfd" number
export DISPLAY=:$number
for _ in $(seq 100); do xdpyinfo > /dev/null 2>&1 && break; sleep 0.05; done

work=$(mktemp -d)
for tool in "${tools[@]}"; do
  (cd "$work" && exec "$root/build/$tool/$tool") &
  pid=$!
  # The window's caption starts as the tool's display name (wrapswap's too, before it changes).
  window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$pid" --class "$tool" 2> /dev/null | head -1 || true)
  sleep 0.5  # the first paint
  if [ -n "$window" ]; then
    xwd -silent -id "$window" | convert xwd:- "$out/$tool.png"
    echo "$out/$tool.png"
  else
    echo "no window of $tool came up" >&2
  fi
  kill "$pid" 2> /dev/null || true
  wait "$pid" 2> /dev/null || true
done
rm -rf "$work"
