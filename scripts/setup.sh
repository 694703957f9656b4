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
if [ "${1:-}" = "--windows" ] || [ "${1:-}" = "--windows-release" ]; then
  # The cross build for Windows (MinGW-w64 with POSIX threads); its generators build natively.
  packages+=(g++-mingw-w64-x86-64-posix mingw-w64)
fi
if [ "${1:-}" = "--windows" ]; then
  # The Windows build's tests: wine to run them on a virtual display, GoogleTest's sources to
  # build them for Windows, and python3 for the archives its tightpack test makes.
  packages+=(wine wine64 fonts-wine googletest python3 xvfb xauth x11-utils)
fi
if [ "${1:-}" = "--screenshots" ]; then
  # A display server, a way to find a window on it and to save what it shows as PNG.
  packages+=(xvfb xauth x11-apps x11-utils xdotool imagemagick)
fi
if [ "${1:-}" = "--test" ]; then
  # Independent tools the tests use as oracles and peers.
  packages+=(genisoimage libcdio-utils xorriso ffmpeg sox time bc xvfb xauth desktop-file-utils dpkg-dev file locales strace python3)
  # What the package test checks the Debian package with, besides dpkg-dev and desktop-file-utils.
  packages+=(lintian appstream man-db)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Numbers typed into the tools must read the same under a locale that writes decimals with a
# comma: the tests run under de_DE.UTF-8 too, so it is generated once.
if [ "${1:-}" = "--test" ] && ! grep -qix 'de_DE\.utf-\?8' <<< "$(locale -a 2>/dev/null)"; then
  echo "Generating the locale de_DE.UTF-8"
  if grep -q '^# *de_DE\.UTF-8 UTF-8' /etc/locale.gen; then
    "${sudo_cmd[@]}" sed -i 's/^# *\(de_DE\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  elif ! grep -q '^de_DE\.UTF-8 UTF-8' /etc/locale.gen; then
    echo 'de_DE.UTF-8 UTF-8' | "${sudo_cmd[@]}" tee -a /etc/locale.gen > /dev/null
  fi
  "${sudo_cmd[@]}" locale-gen > /dev/null
fi
