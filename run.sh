#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
# SPDX-License-Identifier: GPL-2.0-or-later
#
# Installs what is missing, builds, and starts the game. With no display it
# says so and plays the headless default instead.
set -euo pipefail
cd "$(dirname "$0")"
# Only what building and playing need: no tests or benchmarks.
./scripts/build.sh -DKV_TESTS=OFF
# The game reads Files.zip from the folder it starts in: the build folder.
cd build
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: the computer plays a whole match against itself, headless."
  exec ./kolvesh3d --headless --selfplay 1 "$@"
fi
exec ./kolvesh3d "$@"
