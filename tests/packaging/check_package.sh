#!/usr/bin/env bash
# Builds benchkit_VERSION_amd64.deb from the build folder given and checks what it holds and
# what it depends on.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$work" > "$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$work"/benchkit_*_amd64.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || fail "no benchkit_VERSION_amd64.deb"

info=$(dpkg-deb -I "$deb")
contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
field() { printf '%s\n' "$info" | sed -n "s/^ $1: //p"; }
[ "$(field Package)" = benchkit ] || fail "package name"
[ "$(field Architecture)" = amd64 ] || fail "architecture"

depends=$(field Depends)
for needed in libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins; do
  printf '%s' "$depends" | grep -q "\b$needed\b" || fail "Depends lacks $needed: $depends"
done
# Only runtime libraries: no development packages, no test or benchmark tools.
for unwanted in -dev gtest googletest ffmpeg sox genisoimage libcdio xorriso cmake; do
  if printf '%s' "$depends" | grep -q -- "$unwanted"; then fail "Depends names $unwanted: $depends"; fi
done

for tool in tightpack stackbind hushcut discgraft trackweld seqmend ratesieve wrapswap twincleave; do
  printf '%s\n' "$contents" | grep -qx "./usr/bin/$tool" || fail "no /usr/bin/$tool"
done
for tool in stackbind hushcut discgraft trackweld seqmend ratesieve wrapswap twincleave; do
  printf '%s\n' "$contents" | grep -qx "./usr/share/applications/benchkit-$tool.desktop" || fail "no desktop entry for $tool"
done
for size in 16 32 48 64 128 256; do
  printf '%s\n' "$contents" | grep -qx "./usr/share/icons/hicolor/${size}x${size}/apps/benchkit.png" || fail "no ${size} px icon"
done
printf '%s\n' "$contents" | grep -qx "./usr/share/doc/benchkit/README.md" || fail "no README"

dpkg-deb -x "$deb" "$work/root"
desktop-file-validate "$work"/root/usr/share/applications/*.desktop || fail "desktop entries"
for entry in "$work"/root/usr/share/applications/*.desktop; do
  grep -q '^Icon=benchkit$' "$entry" || fail "$entry: icon"
done
echo "package ok: $(basename "$deb")"
