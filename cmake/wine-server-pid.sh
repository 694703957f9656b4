#!/bin/sh
# wine-server-pid.sh PREFIX [--persistent]: prints the process id of the wine server that serves
# PREFIX, or nothing when none runs (or, with --persistent, when the one that runs was not started
# with --persistent, as ./test.sh --windows starts its own). A server works in a folder named after
# its prefix's device and inode.
set -u
[ -d "$1" ] || exit 0
id=server-$(printf '%x' "$(stat -c %d "$1")")-$(printf '%x' "$(stat -c %i "$1")")
for pid in $(pgrep wineserver); do
  case "$(readlink "/proc/$pid/cwd" 2>/dev/null)" in
    */"$id")
      if [ "${2:-}" = --persistent ]; then
        case " $(tr '\0' ' ' < "/proc/$pid/cmdline" 2> /dev/null)" in
          *" --persistent "*) ;;
          *) exit 0 ;;
        esac
      fi
      echo "$pid"
      exit 0
      ;;
  esac
done
