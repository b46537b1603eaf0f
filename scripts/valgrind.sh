#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# The game under valgrind memcheck, headless: start-up, one whole self-play
# match, close. Fails on any memory error and on any block definitely lost.
# Builds with debug info into build-valgrind (or KV_BUILD_DIR); SEED picks
# the match (the default one is short), extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh checks
build_dir="$(realpath -m "${KV_BUILD_DIR:-build-valgrind}")"
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build_dir" -j"$(nproc)" --target kolvesh3d assets
# The game finds Files.zip next to itself.
exec valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite,indirect \
  --errors-for-leak-kinds=definite --error-exitcode=99 --num-callers=40 \
  --suppressions=scripts/valgrind.supp \
  "$build_dir/kolvesh3d" --headless --no-modal --selfplay 1 --seed "${SEED:-1}" "$@"
