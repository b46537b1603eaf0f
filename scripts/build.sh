#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
# SPDX-License-Identifier: GPL-2.0-or-later
#
# Installs what is missing, then configures and builds into build/ (or
# KV_BUILD_DIR; Release unless BUILD_TYPE says otherwise). KV_DEPS picks the
# package group (build, the default, or checks: scripts/install-deps.sh).
# Extra arguments go to CMake's configure.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh "${KV_DEPS:-build}"
KV_BUILD_DIR="${KV_BUILD_DIR:-build}"
cmake -S . -B "$KV_BUILD_DIR" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-Release}" "$@" >/dev/null
cmake --build "$KV_BUILD_DIR" -j"$(nproc)"
