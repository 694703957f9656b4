#!/bin/sh
# wine-server-pid.sh PREFIX: prints the process id of the wine server that serves PREFIX, or
# nothing when none runs. A server works in a folder named after its prefix's device and inode.
set -u
id=server-$(printf '%x' "$(stat -c %d "$1")")-$(printf '%x' "$(stat -c %i "$1")")
for pid in $(pgrep wineserver); do
  case "$(readlink "/proc/$pid/cwd" 2>/dev/null)" in
    */"$id") echo "$pid"; exit 0 ;;
  esac
done
