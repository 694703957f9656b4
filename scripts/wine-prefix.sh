#!/usr/bin/env bash
# Makes or updates a wine prefix for the kit's Windows programs: scripts/wine-prefix.sh PREFIX [DPI]
# - the fonts wine brings (Tahoma stands for the system's dialog font "MS Shell Dlg"): without
#   them in the prefix, captions are drawn in a stand-in font that does not fit their controls;
# - wine drawing the windows' frames itself (X11 Driver, Managed N), so a window shows whole on
#   a display without a window manager (Xvfb);
# - the display's DPI (96 unless given), which per-monitor aware programs scale to.
# Quiet, without the .NET and HTML engines wine would offer to install.
# A prefix in use is never changed: its server and programs would be cut off part way (a
# persistent server, as ./test.sh --windows keeps, is refused; an ordinary one is waited for,
# since it ends with the last program it serves).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
prefix=$1
dpi=${2:-96}
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [ -n "$("$root/cmake/wine-server-pid.sh" "$prefix" --persistent)" ]; then
  echo "wine-prefix.sh: a persistent wine server serves $prefix (a test run uses it?): the prefix is left as it is." \
    "A server that a killed run left running ends with: WINEPREFIX=$prefix wineserver --kill" >&2
  exit 1
fi
wineserver --wait  # for programs that use the prefix now, if any
wineboot --init > /dev/null 2>&1
wineserver --wait
mkdir -p "$prefix/drive_c/windows/Fonts"
cp -u /usr/share/wine/fonts/*.ttf "$prefix/drive_c/windows/Fonts/"
reg() { wine reg add "$1" /v "$2" /t "$3" /d "$4" /f > /dev/null 2>&1 < /dev/null; }
reg 'HKCU\Software\Wine\X11 Driver' Managed REG_SZ N
reg 'HKCU\Control Panel\Desktop' LogPixels REG_DWORD "$dpi"
reg 'HKCC\Software\Fonts' LogPixels REG_DWORD "$dpi"
wineserver --wait
