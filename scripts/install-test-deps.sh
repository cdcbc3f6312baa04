#!/usr/bin/env bash
# Installs, through apt-get, what building and testing need and this machine lacks.
set -euo pipefail

packages=(cmake g++ make pkg-config libgtest-dev libvterm-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q "${missing[@]}"
fi
