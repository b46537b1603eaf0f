#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
# SPDX-License-Identifier: GPL-2.0-or-later
#
# A maintainer's tool: the build itself never runs it and needs no network.
#
#   scripts/fetch-asset-data.sh DIR
#     Fetches the Debian packages whose data some assets are derived from (star
#     positions and magnitudes, star colours, recorded sound effects) and
#     unpacks them under DIR as if DIR were /, without installing them:
#     kstars-data alone would pull in Qt. Packages already unpacked are skipped;
#     DIR/.fetched marks a complete run.
#   scripts/fetch-asset-data.sh --update [BUILD_DIR]
#     Does that into BUILD_DIR/asset-data (default build/), builds the asset
#     builder there and remakes data/assets (stars.txt, SHIP.wav, HORSE.wav)
#     from the packages: `kolvesh3d-assets --derive`. Review and commit the
#     result; ./test.sh then checks that an archive made from freshly derived
#     data is byte-identical to the one made from the committed files.
set -euo pipefail

usage() {
  echo "usage: $0 DIR | $0 --update [BUILD_DIR]" >&2
  exit 2
}

if [ "${1:-}" = --update ]; then
  [ $# -le 2 ] || usage
  cd "$(dirname "$0")/.."
  build=${2:-build}
  "$0" "$build/asset-data"
  cmake -S . -B "$build" >/dev/null
  cmake --build "$build" --target kolvesh3d-assets -j"$(nproc)"
  exec "$build/tools/kolvesh3d-assets" --derive "$build/asset-data" --data data/assets
fi

if [ $# -ne 1 ] || [ -z "$1" ] || [ "${1#-}" != "$1" ]; then
  usage
fi
mkdir -p "$1/debs"
dir=$(cd "$1" && pwd)

# Each package and the file that shows it has been unpacked.
PACKAGES=(xplanet kstars-data openttd-opensfx)
declare -A MARKER=(
  [xplanet]=usr/share/xplanet/stars/BSC
  [kstars-data]=usr/share/kstars/stars.dat
  [openttd-opensfx]=usr/share/games/openttd/baseset/opensfx/opensfx.cat
)

# As root, apt hands downloads to its sandbox user, which cannot write here.
APT_OPTS=(-q)
[ "$(id -u)" -eq 0 ] && APT_OPTS+=(-o APT::Sandbox::User=root)

for pkg in "${PACKAGES[@]}"; do
  [ -f "$dir/${MARKER[$pkg]}" ] && continue
  debs=("$dir/debs/${pkg}"_*.deb)
  if [ ! -f "${debs[0]}" ]; then
    # apt-get download writes into the current directory. A machine whose
    # package lists were never fetched (or were cleaned) knows no package yet.
    if ! (cd "$dir/debs" && apt-get "${APT_OPTS[@]}" download "$pkg"); then
      if [ "$(id -u)" -eq 0 ] && [ -z "${lists_updated:-}" ]; then
        apt-get -qq update && lists_updated=1
      fi
      (cd "$dir/debs" && apt-get "${APT_OPTS[@]}" download "$pkg") || {
        echo "could not download the Debian package $pkg (run apt-get update first)" >&2
        exit 1
      }
    fi
    debs=("$dir/debs/${pkg}"_*.deb)
  fi
  dpkg-deb -x "${debs[0]}" "$dir"
  if [ ! -f "$dir/${MARKER[$pkg]}" ]; then
    echo "the Debian package $pkg has no ${MARKER[$pkg]}" >&2
    exit 1
  fi
done
touch "$dir/.fetched"
