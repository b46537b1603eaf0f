#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# Processor use of the game in a window, in per cent of one core over 10 s
# (user + system time of the process from /proc), in four states: the intro's
# orbit, a match at rest with the human to move, paused, and minimised; with
# the frames a second the window's caption shows where the game updates it.
# Under Xvfb there is no window manager to minimise a window, so it is
# unmapped (hidden), as a window manager does when it minimises; that, the
# Pause key and the caption need xdotool.
#   bench/cpu_use.sh [BUILD_DIR [GAME]]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
game=${2:-$build/kolvesh3d}
seconds=10
settle=8  # start-up, the intro's first moves, the men dropping onto the desk
. scripts/xvfb.sh
start_xvfb
export LIBGL_ALWAYS_SOFTWARE=1 KOLVESH_NO_MODAL=1
hz=$(getconf CLK_TCK)

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# measure LABEL STATE TARGET GAME-ARGS...: STATE is shown, paused (the caption
# then stands still) or hidden.
measure() {
  local label=$1 state=$2 target=$3
  shift 3
  "$game" --assets "$build" --seed 3 --no-modal "$@" >/dev/null 2>&1 &
  local pid=$!
  sleep "$settle"
  if [ "$state" != shown ]; then
    if ! command -v xdotool >/dev/null; then
      kill "$pid"
      wait "$pid" 2>/dev/null || true
      printf '%-36s %8s\n' "$label" "(needs xdotool)"
      return
    fi
    local window
    window=$(xdotool search --pid "$pid" --name Kolvesh3D | head -n 1)
    # A script's pause would not do: scripted frames are never slowed.
    if [ "$state" = paused ]; then
      xdotool mousemove --window "$window" 100 100 key Pause
    else
      xdotool windowunmap "$window"
    fi
    sleep 1
  fi
  local a b
  a=$(cpu_ticks "$pid")
  sleep "$seconds"
  b=$(cpu_ticks "$pid")
  local fps=-
  if [ "$state" = shown ] && command -v xdotool >/dev/null; then
    fps=$(xdotool search --pid "$pid" --name Kolvesh3D getwindowname | sed -n 's/.*FPS:\([0-9.]*\).*/\1/p')
  fi
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  printf '%-38s %4s%% of a core  %5s frames/s   target %s\n' "$label" \
    "$(((b - a) * 100 / (hz * seconds)))" "${fps:--}" "$target"
}

measure "intro orbit" shown "the frame rate's"
measure "match at rest, human to move" shown "the frame rate's" --start
measure "match paused" paused "<= 5%" --start
measure "match at rest, minimised (unmapped)" hidden "<= 5%" --start
