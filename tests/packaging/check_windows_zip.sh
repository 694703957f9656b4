#!/usr/bin/env bash
# Makes the Windows release zip from the Windows build folder given and checks it as a user
# would meet it: one folder with the nine programs, each stand-alone (no DLL but the system's,
# with its icon, manifest and version), the guide (README.html), the licence, the changelog and a manual page
# per tool; unzipped into a wine prefix made for this test alone, tightpack.exe and a windowed
# tool run headless from there.
#   check_windows_zip.sh BUILD_FOLDER SOURCE_FOLDER WINE
set -euo pipefail
build=$1
source=$2
wine=$3
work=$(mktemp -d)
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
trap 'wineserver -k > /dev/null 2>&1 || true; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
export LC_ALL=C.UTF-8

(cd "$build" && cpack -G ZIP -B "$work" > "$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack"; }
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
zip=$work/benchkit-$version-windows-x64.zip
[ -f "$zip" ] || fail "no benchkit-$version-windows-x64.zip: $(ls "$work")"

tools=(tightpack stackbind hushcut discgraft trackweld seqmend ratesieve wrapswap twincleave)
top=benchkit-$version-windows-x64
expected=("$top/README.html" "$top/LICENSE.txt" "$top/CHANGELOG.md")
for tool in "${tools[@]}"; do expected+=("$top/$tool.exe" "$top/doc/$tool.txt"); done
listed=$(python3 -c 'import sys, zipfile; print("\n".join(n for n in zipfile.ZipFile(sys.argv[1]).namelist() if not n.endswith("/")))' "$zip" | sort)
diff <(printf '%s\n' "${expected[@]}" | sort) <(printf '%s\n' "$listed") || fail "the zip holds other files than the kit's (above: - missing, + extra)"

python3 -m zipfile -e "$zip" "$work/unzipped"
kit=$work/unzipped/$top
# Imports of the system's own DLLs only: the runtimes are in each program.
system_dlls='^(kernel32|user32|gdi32|comctl32|comdlg32|shell32|ole32|advapi32|msvcrt)\.dll$'
# holds FILE TEXT [utf-16]: the program's bytes hold TEXT (as resources keep strings: UTF-16).
holds() { python3 -c 'import sys; t = sys.argv[2].encode("utf-16-le" if len(sys.argv) > 3 else "utf-8"); sys.exit(t not in open(sys.argv[1], "rb").read())' "$@"; }
# carries EXE ICON: the program's bytes hold the icon file's 32-pixel image (a resource keeps
# each image of the file as it stands).
carries() {
  python3 -c '
import struct, sys
icon = open(sys.argv[2], "rb").read()
for i in range(struct.unpack_from("<H", icon, 4)[0]):
    width, _, _, _, _, _, size, offset = struct.unpack_from("<BBBBHHII", icon, 6 + 16 * i)
    if width == 32:
        sys.exit(icon[offset:offset + size] not in open(sys.argv[1], "rb").read())
sys.exit(2)' "$@"
}
for tool in "${tools[@]}"; do
  exe=$kit/$tool.exe
  carries "$exe" "$source/shared/shell/icons/$tool/$tool.ico" || fail "$tool.exe: not its own icon"
  for other in "${tools[@]}"; do
    if [ "$other" != "$tool" ] && carries "$exe" "$source/shared/shell/icons/$other/$other.ico"; then fail "$tool.exe: $other's icon"; fi
  done
  dlls=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\tDLL Name: //p' | tr 'A-Z' 'a-z')
  [ -n "$dlls" ] || fail "$tool.exe: no imports read"
  if printf '%s\n' "$dlls" | grep -Evq "$system_dlls"; then fail "$tool.exe imports $(printf '%s\n' "$dlls" | grep -Ev "$system_dlls" | tr '\n' ' ')"; fi
  holds "$exe" VS_VERSION_INFO utf-16 || fail "$tool.exe: no version resource"
  holds "$exe" "$version" utf-16 || fail "$tool.exe: its version resource does not say $version"
  holds "$exe" '<assembly xmlns="urn:schemas-microsoft-com:asm.v1"' || fail "$tool.exe: no application manifest"
  if [ "$tool" != tightpack ]; then
    holds "$exe" 'Microsoft.Windows.Common-Controls' || fail "$tool.exe: its manifest asks for no common controls of version 6"
    holds "$exe" 'PerMonitorV2' || fail "$tool.exe: its manifest does not make it aware of each monitor's DPI"
  fi
  if grep -q '\.debug' <<< "$(x86_64-w64-mingw32-objdump -h "$exe")"; then fail "$tool.exe: not stripped"; fi
  head -n 1 "$kit/doc/$tool.txt" | grep -q "^# $tool - " || fail "doc/$tool.txt: not $tool's manual page"
  grep -q $'\r$' "$kit/doc/$tool.txt" || fail "doc/$tool.txt: no Windows line ends"
done
# The guide: the page the build made from the README, one file that needs no other.
cmp -s "$kit/README.html" "$build/packaging/windows/README.html" || fail "README.html is not the guide the build made"
head -n 1 "$kit/README.html" | grep -qx '<!DOCTYPE html>' || fail "README.html is no HTML page"
if grep -Eo '(src|href)="[^#d][^"]*"' "$kit/README.html"; then fail "README.html names files beside it (above)"; fi
cmp -s "$kit/LICENSE.txt" "$source/LICENSE" || fail "LICENSE.txt is not the licence"

# A prefix of this test's own, as wine makes it for a new user, and the programs run from the
# unzipped folder on inputs in another one.
wineboot --init > /dev/null 2>&1 || fail "wineboot could not make a prefix"
wineserver --wait
data=$work/data
mkdir -p "$data/voices"
python3 "$source/tests/support/make_afs.py" "$data/voice.afs" 20 $((1024 * 1024))
python3 "$source/tests/support/make_adx.py" voices "$data/voices" 3
size=$(stat -c %s "$data/voice.afs")
(cd "$data" && "$wine" "$kit/tightpack.exe" '*.afs' < /dev/null > "$work/tightpack.out" 2>&1) || { cat "$work/tightpack.out"; fail "tightpack.exe"; }
grep -q 'Totals: 1 files' "$work/tightpack.out" || { cat "$work/tightpack.out"; fail "tightpack.exe did not rewrite voice.afs"; }
[ "$(stat -c %s "$data/voice.afs")" -lt "$size" ] || fail "tightpack.exe left voice.afs as large as it was"
status=0
"$wine" "$kit/twincleave.exe" --set "txtDir=Z:${data//\//\\}\\voices" --press cmdSplit < /dev/null > "$work/twincleave.out" 2>&1 || status=$?
[ "$status" -eq 0 ] || { cat "$work/twincleave.out"; fail "twincleave.exe ended with exit code $status"; }
outputs=$(find "$data/voices" -name 'voice*[lr].adx' | wc -l)
[ "$outputs" -eq 6 ] || { ls "$data/voices"; fail "twincleave.exe made $outputs outputs, not 6"; }
echo "zip ok: $(basename "$zip"), $(du -k "$zip" | cut -f1) KiB"
