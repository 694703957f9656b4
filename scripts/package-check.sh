#!/usr/bin/env bash
# Builds the Debian package, installs it on this machine with apt-get, runs tightpack from the
# PATH, one headless window run (stackbind) and `man stackbind`, then removes the package again.
source "$(dirname "$0")/../bench/common.sh"
build_tools
work=$(mktemp -d "${TMPDIR:-/tmp}/package-check-XXXXXX")
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
cleanup() {
  "${sudo_cmd[@]}" apt-get remove -y -qq benchkit > /dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

(cd "$bench_build" && cpack -G DEB -B "$work/deb" > /dev/null 2>&1)
deb=$(ls "$work"/deb/benchkit_*_amd64.deb)
echo "package: $(basename "$deb") ($(stat -c %s "$deb") bytes)"
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" > "$work/apt.log" 2>&1 || { cat "$work/apt.log"; exit 1; }
echo "installed: $(dpkg-query -W -f='${Package} ${Version}' benchkit)"

cd "$work"
printf 'one' > a.bin
printf 'two, longer' > b.bin
printf 'a.bin\r\nb.bin\r\n' > data.als
PATH=/usr/bin:/bin
hash -r
echo "tightpack: $(command -v tightpack), stackbind: $(command -v stackbind)"
stackbind --set "txtInput=$work/data.als" --press cmdCreate
[ "$(stat -c %s data.afs)" = 528384 ] || { echo "stackbind: unexpected archive size"; exit 1; }
tightpack data.afs | tail -n 1
[ "$(stat -c %s data.afs)" = 6144 ] || { echo "tightpack: unexpected archive size"; exit 1; }
echo "headless stackbind and tightpack from the PATH: ok"
whatis=$(man stackbind 2> /dev/null | sed -n '/^NAME$/{n;s/^ *//;p;q}')
[ -n "$whatis" ] || { echo "man stackbind: no manual page"; exit 1; }
echo "man stackbind: $whatis"
"${sudo_cmd[@]}" apt-get remove -y -qq benchkit > /dev/null
command -v tightpack > /dev/null && { echo "tightpack still installed"; exit 1; }
echo "removed: ok"
