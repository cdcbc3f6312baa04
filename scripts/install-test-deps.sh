#!/usr/bin/env bash
# Installs, through apt-get, what building and testing need and this machine
# lacks: the native toolchain and test libraries, the mingw-w64 cross
# toolchain, Wine (32-bit), clang for the fuzzer and sanitizers, lintian
# for the Debian package, and what reads the companion's pictures: headless
# Chromium (the page and the SVG), rsvg-convert and asciinema.
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive

packages=(cmake g++ make pkg-config libgtest-dev libvterm-dev strace groff-base bsdextrautils dpkg-dev binutils
          clang libclang-rt-14-dev g++-mingw-w64-i686 wine wine32:i386 lintian chromium librsvg2-bin asciinema)
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "installing: ${missing[*]}"
dpkg --print-foreign-architectures | grep -qx i386 || dpkg --add-architecture i386
apt-get update -q
apt-get install -y -q "${missing[@]}"
