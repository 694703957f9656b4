#!/usr/bin/env bash
# Builds the whole kit and runs every test. Installs missing Debian packages first.
# Extra arguments go to ctest (for example -R Tightpack).
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/setup.sh" --test
cmake -S "$root" -B "$root/build" -G Ninja -DBENCHKIT_WERROR=ON
cmake --build "$root/build"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$root/build" --output-on-failure -j"$(nproc)" "$@"
