#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
# SPDX-License-Identifier: GPL-2.0-or-later
#
# The Debian package, as a distribution would build it: a clean clone of HEAD
# (what is committed, nothing else), `dpkg-buildpackage -b -us -uc` with the
# network cut off, then lintian (no errors allowed), the package's contents,
# and the installed game started from another folder. Run by
# `./test.sh --package`; the package and lintian's report are left in
# build-package/.
set -euo pipefail
cd "$(dirname "$0")/.."
out=$PWD/build-package
rm -rf "$out"
mkdir -p "$out"
work=$(mktemp -d /tmp/kolvesh3d-package.XXXXXX)
trap 'rm -rf "$work"' EXIT

git clone -q --no-hardlinks . "$work/kolvesh3d"
# No network while building: a namespace of its own with only loopback
# (unprivileged users get one with their own user namespace).
if unshare -n true 2>/dev/null; then
  offline=(unshare -n)
elif unshare -rn true 2>/dev/null; then
  offline=(unshare -rn)
else
  echo "cannot cut off the network here (unshare); not building" >&2
  exit 1
fi
start=$(date +%s)
(cd "$work/kolvesh3d" && "${offline[@]}" dpkg-buildpackage -b -us -uc) >"$out/build.log" 2>&1 || {
  tail -n 40 "$out/build.log" >&2
  echo "dpkg-buildpackage failed; the whole log is $out/build.log" >&2
  exit 1
}
echo "package built offline in $(($(date +%s) - start)) s"
# The package, its debug symbols' package, and what lists them.
cp "$work"/*.deb "$work"/*.changes "$work"/*.buildinfo "$out/"
deb=$(ls "$out"/kolvesh3d_*_*.deb | head -n 1)

# Lintian: errors fail, warnings are listed (README says which are kept, and why).
lintian --fail-on error --display-info "$out"/kolvesh3d_*.changes | tee "$out/lintian.txt"
echo "lintian: $(grep -c '^E:' "$out/lintian.txt" || true) errors," \
  "$(grep -c '^W:' "$out/lintian.txt" || true) warnings"

# The games layout, with the menu entry and icons where desktops look.
dpkg-deb -c "$deb" | awk '{print $6}' >"$out/contents.txt"
for f in ./usr/games/kolvesh3d ./usr/share/games/kolvesh3d/Files.zip \
  ./usr/share/applications/kolvesh3d.desktop ./usr/share/metainfo/kolvesh3d.metainfo.xml \
  ./usr/share/man/man6/kolvesh3d.6.gz ./usr/share/doc/kolvesh3d/copyright \
  ./usr/share/doc/kolvesh3d/CREDITS; do
  grep -qx "$f" "$out/contents.txt" || { echo "the package lacks $f" >&2; exit 1; }
done
for size in 16 32 48 64 128 256; do
  grep -qx "./usr/share/icons/hicolor/${size}x${size}/apps/kolvesh3d.png" "$out/contents.txt" || {
    echo "the package lacks the ${size}x${size} icon" >&2
    exit 1
  }
done

# Unpacked elsewhere and started from /, the game finds its archive.
dpkg-deb -x "$deb" "$work/root"
(cd / && "$work/root/usr/games/kolvesh3d" --headless --start --seed 1 --frames 120) |
  grep -q '8 white and 8 black men on the desk' || {
  echo "the packaged game did not start a match from /" >&2
  exit 1
}
echo "package: $(basename "$deb"), $(du -k "$deb" | cut -f1) KiB; the game in it starts from /"
