#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game. With no display it
# says so and plays the headless default instead.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/build.sh
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: running the game headless (men set up, dropped and settled)."
  exec build/kolvesh3d --headless --start --frames 600 --dump-state "$@"
fi
exec build/kolvesh3d "$@"
