#!/usr/bin/env bash
# Installs what is missing, then configures and builds into build/ (or
# KV_BUILD_DIR; Release unless BUILD_TYPE says otherwise). Extra arguments go to
# CMake's configure.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
KV_BUILD_DIR="${KV_BUILD_DIR:-build}"
cmake -S . -B "$KV_BUILD_DIR" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-Release}" "$@" >/dev/null
cmake --build "$KV_BUILD_DIR" -j"$(nproc)"
