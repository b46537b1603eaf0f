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

# The fuzzers, briefly, with a fixed seed: a separate clang build.
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DKV_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j"$(nproc)"
ctest --test-dir build-fuzz --output-on-failure -j"$(nproc)"
