#!/usr/bin/env bash
# Fetches the Debian packages whose data the asset builder reads (star
# positions and magnitudes, star colours, recorded sound effects) and unpacks
# them under DIR as if DIR were /, without installing them: kstars-data alone
# would pull in Qt. Packages already unpacked are skipped; DIR/.fetched marks a
# complete run. The builder then reads `kolvesh3d-assets --data DIR`.
set -euo pipefail

if [ $# -ne 1 ] || [ -z "$1" ]; then
  echo "usage: $0 DIR" >&2
  exit 2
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
