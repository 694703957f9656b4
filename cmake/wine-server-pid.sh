#!/bin/sh
# wine-server-pid.sh PREFIX [--persistent]: prints the process id of the wine server that serves
# PREFIX, or nothing when none runs (or, with --persistent, when the one that runs was not started
# with --persistent, as ./test.sh --windows starts its own). A server works in a folder named after
# its prefix's device and inode. Other processes named wineserver work there too, at times
# before the server in the process list: a `wineserver --wait` or `--kill` of the prefix, and
# the server that a wine program starts when it cannot reach the running one, which ends as soon
# as it finds that one holding the folder's lock. None of them is taken for the server.
set -u
[ -d "$1" ] || exit 0
id=server-$(printf '%x' "$(stat -c %d "$1")")-$(printf '%x' "$(stat -c %i "$1")")
for pid in $(pgrep wineserver); do
  case "$(readlink "/proc/$pid/cwd" 2>/dev/null)" in
    */"$id") ;;
    *) continue ;;
  esac
  arguments=" $(tr '\0' ' ' < "/proc/$pid/cmdline" 2> /dev/null)"
  case "$arguments" in
    *" -w "* | *" --wait "* | *" -k"* | *" --kill"*) continue ;;  # waits for the server or ends it
  esac
  if [ "${2:-}" = --persistent ]; then
    case "$arguments" in
      *" --persistent "*) ;;
      *) continue ;;
    esac
  fi
  echo "$pid"
  exit 0
done
