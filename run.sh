#!/usr/bin/env bash
# Builds one tool and starts it in the current folder: ./run.sh TOOL [ARGUMENTS...]
# Installs missing Debian packages first.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
if [ $# -lt 1 ]; then
  echo "usage: ./run.sh TOOL [ARGUMENTS...]" >&2
  exit 2
fi
tool=$1
shift
"$root/scripts/setup.sh"
log=$(mktemp)
if ! { cmake -S "$root" -B "$root/build" -G Ninja && cmake --build "$root/build" --target "$tool"; } > "$log" 2>&1; then
  cat "$log" >&2
  rm -f "$log"
  exit 1
fi
rm -f "$log"
exec "$root/build/$tool/$tool" "$@"
