#!/usr/bin/env bash
# Shows every windowed tool on a virtual display (Xvfb) and saves each window as a PNG, to look
# at after any change to a window:
#   scripts/screenshots.sh [FOLDER]            the Linux windows of build/, into FOLDER
#                                              (default docs/screenshots/linux)
#   scripts/screenshots.sh --windows [FOLDER]  the Windows programs of build-windows/ (made by
#                                              ./test.sh --windows) under wine, at 96, 144 and
#                                              192 DPI (100, 150 and 200 %), into FOLDER/96dpi,
#                                              FOLDER/144dpi and FOLDER/192dpi
#                                              (default docs/screenshots/windows)
# Each window is shown as it opens, with no window manager around it (under wine, with the frame
# wine draws itself).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tools=(stackbind hushcut discgraft trackweld seqmend ratesieve wrapswap twincleave)

# What each window is called when it opens: the tool's name as written in its caption.
caption() { echo "${1^}"; }

# shoot PROGRAM TOOL OUT: starts PROGRAM in an empty folder, saves its window as OUT.
shoot() {
  local program=$1 tool=$2 out=$3 work pid window
  work=$(mktemp -d)
  (cd "$work" && exec "${launcher[@]}" "$program") > /dev/null 2>&1 &
  pid=$!
  window=$(timeout 60 xdotool search --sync --onlyvisible --name "^$(caption "$tool")\$" 2> /dev/null | head -1 || true)
  sleep 1  # the first paint
  if [ -n "$window" ]; then
    xwd -silent -id "$window" | convert xwd:- "$out"
    echo "$out"
  else
    echo "no window of $tool came up" >&2
  fi
  if [ -n "$window" ]; then xdotool windowclose "$window" 2> /dev/null || true; fi
  kill "$pid" 2> /dev/null || true
  wait "$pid" 2> /dev/null || true
  rm -rf "$work"
}

if [ "${1:-}" = "--on-display" ]; then  # the second half, run by the first on its own display
  shift
  if [ "$1" = linux ]; then
    launcher=()
    for tool in "${tools[@]}"; do shoot "$root/build/$tool/$tool" "$tool" "$2/$tool.png"; done
  else
    launcher=(wine)
    export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    for dpi in 96 144 192; do
      export WINEPREFIX=$root/build-windows/screenshots-${dpi}dpi
      "$root/scripts/wine-prefix.sh" "$WINEPREFIX" "$dpi"
      mkdir -p "$2/${dpi}dpi"
      for tool in "${tools[@]}"; do shoot "$root/build-windows/$tool/$tool.exe" "$tool" "$2/${dpi}dpi/$tool.png"; done
      wineserver -k || true
    done
  fi
  exit
fi

"$root/scripts/setup.sh" --screenshots
if [ "${1:-}" = "--windows" ]; then
  out=${2:-$root/docs/screenshots/windows}
  if [ ! -f "$root/build-windows/CMakeCache.txt" ]; then
    echo "No Windows build in build-windows/: run ./test.sh --windows first." >&2
    exit 1
  fi
  cmake --build "$root/build-windows" --target "${tools[@]}" > /dev/null
  mkdir -p "$out"
  exec "$root/scripts/with-display.sh" "$0" --on-display windows "$(realpath "$out")"
fi
out=${1:-$root/docs/screenshots/linux}
cmake -S "$root" -B "$root/build" -G Ninja > /dev/null
cmake --build "$root/build" --target "${tools[@]}" > /dev/null
mkdir -p "$out"
exec "$root/scripts/with-display.sh" "$0" --on-display linux "$(realpath "$out")"
