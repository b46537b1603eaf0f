#!/usr/bin/env bash
# Installs what is missing, then configures and builds into build/ (Release
# unless BUILD_TYPE says otherwise). Extra arguments go to CMake's configure.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-Release}" "$@" >/dev/null
cmake --build build -j"$(nproc)"
