#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# Measures every performance target in one run and prints them with their
# bounds. Needs a built tree (default build/) and starts its own Xvfb.
#   bench/targets.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
. scripts/xvfb.sh
start_xvfb
export LIBGL_ALWAYS_SOFTWARE=1 KOLVESH_NO_MODAL=1
game=$build/kolvesh3d

row() { printf '%-44s %12s   target %s\n' "$1" "$2" "$3"; }

selfplay=$("$game" --headless --selfplay 5 --seed 1 2>/dev/null | tail -1)
rate=$(printf '%s' "$selfplay" | python3 -c 'import json,sys; d=json.load(sys.stdin); print("%.0f" % (d["sim_seconds"] / d["wall_seconds"]))')
row "self-play, simulated s per wall s" "$rate" ">= 300"

step=$("$build/bench/physics_bench" --benchmark_filter=StepAwake --benchmark_format=csv 2>/dev/null |
  awk -F, '/StepAwake/ {printf "%.1f", $3 / 100}')
row "physics step, 16 men awake (us)" "$step" "<= 15"

search=$("$build/bench/ai_bench" --benchmark_format=csv 2>/dev/null |
  awk -F, '/Search/ {if ($3 > m) m = $3} END {printf "%.1f", m / 1000}')
row "ListHits + ChooseBestHit, worst (us)" "$search" "<= 20"

hard=$("$build/bench/hard_decisions" --matches 1 --seed 1 2>/dev/null)
row "hard decision, median (s)" "$(printf '%s' "$hard" | awk '/^decisions/ {print $4}')" "<= 1.0"
row "hard decision, largest (s)" "$(printf '%s' "$hard" | awk '/^decisions/ {print $11}')" "<= 2.0"
row "hard plans that came true (%)" "$(printf '%s' "$hard" | awk -F"[(%]" '/^plans/ {print $2}')" ">= 90"

fps=$("$build/bench/render_bench" --benchmark_filter='BM_Frame/1280/720/0' --benchmark_min_time=3 \
  --benchmark_format=csv 2>/dev/null | awk -F, '/BM_Frame/ {printf "%.0f", 1000 / $3}')
row "frames per second, 1280x720, all scenery" "$fps" ">= 60"

measure=$build/targets-time.txt  # not a trap of our own: Xvfb's must stay
/usr/bin/time -o "$measure" -f '%e' "$game" --start --frames 1 --no-modal >/dev/null 2>&1
start=$(tail -1 "$measure")
row "start-up to the first frame (s)" "$start" "<= 0.5"

/usr/bin/time -o "$measure" -f '%M' "$game" --start --frames 600 --size 1280x720 --no-modal \
  >/dev/null 2>&1
rss=$(tail -1 "$measure")
row "resident memory in play, 1280x720 (MB)" "$((rss / 1024))" "<= 150"

# Processor use in a window, in its own Xvfb.
bench/cpu_use.sh "$build"
