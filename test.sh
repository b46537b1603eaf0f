#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
# SPDX-License-Identifier: GPL-2.0-or-later
#
# Installs what is missing, builds, and runs the whole suite: licence and
# desktop metadata checks, unit tests, headless games, drawn frames in a real
# GL context under Xvfb, a short self-play soak, the fuzzers, and the archive
# remade from the Debian packages when they are at hand.
# --sanitize: the ctest suite only, built with AddressSanitizer and
# UndefinedBehaviorSanitizer in build-asan.
# --package: the Debian package built offline from a clean clone of HEAD,
# then lintian (scripts/package-check.sh).
set -euo pipefail
cd "$(dirname "$0")"

SOAK_MATCHES=20
SOAK_SEED=1

sanitize=0
case "${1:-}" in
  "") ;;
  --sanitize) sanitize=1 ;;
  --package)
    ./scripts/install-deps.sh checks
    exec ./scripts/package-check.sh
    ;;
  *)
    echo "usage: $0 [--sanitize | --package]" >&2
    exit 2
    ;;
esac

./scripts/install-deps.sh checks
export KV_DEPS=checks

# Licences and desktop metadata: quick, so first.
reuse lint
appstreamcli validate --no-net data/kolvesh3d.metainfo.xml
desktop-file-validate data/kolvesh3d.desktop
echo "licences (reuse), metainfo and desktop entry: valid"

if [ "$sanitize" = 1 ]; then
  build_dir=build-asan
  # Set before building: the asset builder runs sanitized during the build.
  export ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1
  export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS=print_stacktrace=1
  KV_BUILD_DIR=$build_dir BUILD_TYPE=RelWithDebInfo ./scripts/build.sh -DKV_SANITIZE=ON -DKV_TESTS=ON
else
  build_dir=build
  ./scripts/build.sh -DKV_TESTS=ON
fi

. scripts/xvfb.sh
start_xvfb
if [ "$sanitize" = 1 ]; then
  # Closing the X display unloads Mesa's software driver, and what its globals
  # held would be reported as leaked. Loaded from the start, it stays loaded;
  # ASan then no longer comes first, which it would otherwise refuse.
  gl_driver="/usr/lib/$(gcc -print-multiarch)/dri/swrast_dri.so"
  if [ -e "$gl_driver" ]; then
    export LD_PRELOAD="$gl_driver"
    export ASAN_OPTIONS="$ASAN_OPTIONS:verify_asan_link_order=0"
  fi
fi
# Message boxes would wait for a click that never comes.
export KOLVESH_NO_MODAL=1
export LIBGL_ALWAYS_SOFTWARE=1
ctest --test-dir "$build_dir" --output-on-failure -j"$(nproc)"
[ "$sanitize" = 1 ] && exit 0

# Many whole matches in one process, every hit checked; exits non-zero
# naming the invariant that broke.
"$build_dir/bench/soak" --matches "$SOAK_MATCHES" --seed "$SOAK_SEED"

# The fuzzers, briefly, with a fixed seed: a separate clang build.
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DKV_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j"$(nproc)"
ctest --test-dir build-fuzz --output-on-failure -j"$(nproc)"

# The archive remade from the Debian packages the committed data were derived
# from: data/assets must be exactly what the packages give.
packages=$build_dir/asset-data
if [ -f "$packages/.fetched" ]; then
  derived=$(mktemp -d)
  trap 'rm -rf "$derived"; kill "$XVFB_PID" 2>/dev/null || true' EXIT
  "$build_dir/tools/kolvesh3d-assets" --derive "$packages" --data "$derived" \
    --out "$derived/Files.zip" >/dev/null
  for f in stars.txt SHIP.wav HORSE.wav; do
    cmp "$derived/$f" "data/assets/$f" || {
      echo "data/assets/$f differs from what the packages give (scripts/fetch-asset-data.sh --update)" >&2
      exit 1
    }
  done
  cmp "$derived/Files.zip" "$build_dir/Files.zip"
  echo "the archive remade from the Debian packages is byte-identical: $(sha256sum <"$build_dir/Files.zip" | cut -c1-64)"
else
  echo "skipped: the archive remade from the Debian packages (none unpacked in $packages;" \
    "scripts/fetch-asset-data.sh $packages fetches them)"
fi
