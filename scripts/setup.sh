#!/usr/bin/env bash
# Installs the Debian packages the kit builds, runs and is tested with, when they are missing.
# Safe to run again: packages already present are left alone.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libgtest-dev libgmock-dev
  qt6-base-dev libgl-dev fonts-dejavu-core fonts-dejavu-extra
  xdg-utils
)
if [ "${1:-}" = "--fuzz" ]; then
  packages+=(clang-14 libclang-rt-14-dev)
fi
if [ "${1:-}" = "--windows" ]; then
  # The cross build for Windows (MinGW-w64 with POSIX threads), wine to run it, GoogleTest's
  # sources to build it for Windows, and python3 for the archives its tightpack test makes.
  packages+=(g++-mingw-w64-x86-64-posix mingw-w64 wine wine64 googletest python3)
fi
if [ "${1:-}" = "--test" ]; then
  # Independent tools the tests use as oracles and peers.
  packages+=(genisoimage libcdio-utils xorriso ffmpeg sox time bc xvfb xauth desktop-file-utils dpkg-dev file)
  # What the package test checks the Debian package with, besides dpkg-dev and desktop-file-utils.
  packages+=(lintian appstream man-db)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
