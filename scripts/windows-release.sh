#!/usr/bin/env bash
# Makes the Windows release on this Debian machine: the nine programs built for 64-bit Windows
# (stand-alone .exe files), the guide, the licence, the changelog and the manual pages, in one
# zip, benchkit-VERSION-windows-x64.zip.
#   scripts/windows-release.sh [FOLDER]    the zip goes to FOLDER (default: the project folder)
# Installs the cross compiler first; builds in build-windows-release/, without the tests
# (./test.sh --windows runs them under wine and checks the same zip). Nothing runs under wine
# here: the build's own generators are built for this machine.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath "${1:-$root}")
build=$root/build-windows-release
"$root/scripts/setup.sh" --windows-release
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBENCHKIT_TESTS=OFF \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" > /dev/null
cmake --build "$build"
(cd "$build" && cpack -G ZIP -B "$build/release" > /dev/null)
zip=$(ls "$build"/release/benchkit-*-windows-x64.zip)
cp "$zip" "$out/"
echo "$out/$(basename "$zip")"
