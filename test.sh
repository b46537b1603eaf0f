#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole suite: unit tests,
# headless games, and drawn frames in a real GL context under Xvfb.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/build.sh
. scripts/xvfb.sh
start_xvfb
# Message boxes would wait for a click that never comes.
export KOLVESH_NO_MODAL=1
export LIBGL_ALWAYS_SOFTWARE=1
ctest --test-dir build --output-on-failure -j"$(nproc)"
