#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# Remakes the README's screenshots with the game itself, under Xvfb:
#   scripts/screenshots.sh [BUILD_DIR]      (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=docs/screenshots
mkdir -p "$out" "$build/screenshots"
. scripts/xvfb.sh
start_xvfb
export LIBGL_ALWAYS_SOFTWARE=1
game=("$PWD/$build/kolvesh3d" --seed 3 --frame-time 0.0166667 --size 800x450 --no-modal
      --assets "$PWD/$build")
scripts=$PWD/$build/screenshots
# The island as the intro's orbit shows it.
printf '700 key Pause\n703 shot island.png\n704 quit\n' >"$scripts/island.script"
# The desk up close, a man chosen and the cue behind it.
printf '5 wheel -5\n100 aim human 3\n101 press right\n103 release right\n170 shot desk.png\n171 quit\n' \
  >"$scripts/desk.script"
# The help lines over the play.
printf '60 key F1\n100 shot help.png\n101 quit\n' >"$scripts/help.script"
(cd "$scripts" &&
  "${game[@]}" --script island.script >/dev/null 2>&1 &&
  "${game[@]}" --start --script desk.script >/dev/null 2>&1 &&
  "${game[@]}" --start --script help.script >/dev/null 2>&1)
cp "$scripts"/{island,desk,help}.png "$out/"
ls -l "$out"
