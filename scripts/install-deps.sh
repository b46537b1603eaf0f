#!/usr/bin/env bash
# The one list of Debian packages the project needs to build, test and run.
# Installs only what is missing; uses apt-get as root, or sudo otherwise.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config
  libsdl2-dev
  libgl-dev libglu1-mesa-dev libgl1-mesa-dri
  libbullet-dev
  libcli11-dev nlohmann-json3-dev libstb-dev
  libzip-dev zlib1g-dev libbz2-dev
  libjpeg-dev
  libopenal-dev
  libcairo2-dev libfontconfig-dev fonts-dejavu-core
  lib3ds-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  xvfb xauth
  valgrind
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
