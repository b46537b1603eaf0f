#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
# SPDX-License-Identifier: GPL-2.0-or-later
#
# The one list of Debian packages the project needs, in groups by purpose:
#   scripts/install-deps.sh          what building and playing need (./run.sh)
#   scripts/install-deps.sh checks   that and what the checks add (./test.sh)
# Installs only what is missing; uses apt-get as root, or sudo otherwise.
set -euo pipefail

# Building and playing. The DejaVu faces letter the pictures: core for the
# game and the archive, extra for the archive's condensed message font.
BUILD=(
  build-essential cmake pkg-config
  libsdl2-dev
  libgl-dev libglu1-mesa-dev libgl1-mesa-dri
  libbullet-dev
  libcli11-dev nlohmann-json3-dev libstb-dev
  libzip-dev zlib1g-dev libbz2-dev
  libjpeg-dev
  libopenal-dev
  libcairo2-dev libfontconfig-dev fonts-dejavu-core fonts-dejavu-extra
  lib3ds-dev
  libenet-dev
  gettext
)
# What the checks add: tests and benchmarks, fuzzers, the window tests' X
# server, memcheck, licence and metadata checks, the Debian package build.
CHECKS=(
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  xvfb xauth
  valgrind
  reuse appstream desktop-file-utils
  debhelper lintian fakeroot git
  python3
)

case "${1:-build}" in
  build) PACKAGES=("${BUILD[@]}") ;;
  checks) PACKAGES=("${BUILD[@]}" "${CHECKS[@]}") ;;
  *)
    echo "usage: $0 [build|checks]" >&2
    exit 2
    ;;
esac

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
