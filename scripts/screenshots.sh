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
game=("$PWD/$build/kolvesh3d" --seed 3 --frame-time 0.0166667 --no-modal --assets "$PWD/$build")
# English unless a shot asks for Russian.
unset LC_ALL LC_MESSAGES LANGUAGE
export LANG=C
scripts=$PWD/$build/screenshots
# The island as the intro's orbit shows it.
printf '700 key Pause\n703 shot island.png\n704 quit\n' >"$scripts/island.script"
# The desk up close, a man chosen and the cue behind it.
printf '5 wheel -5\n100 aim human 3\n101 press right\n103 release right\n170 shot desk.png\n171 quit\n' \
  >"$scripts/desk.script"
# The help lines over the play.
printf '60 key F1\n100 shot help.png\n101 quit\n' >"$scripts/help.script"
printf '60 key F1\n100 shot help_ru.png\n101 quit\n' >"$scripts/help_ru.script"
# Two people at one machine: red takes two white men and strikes again.
printf '5 wheel -5\n100 aim black 3\n101 press right\n103 release right\n105 aim black 3\n106 press left\n160 release left\n700 shot two_players.png\n701 quit\n' \
  >"$scripts/two_players.script"
# The status line and the strength meter, 2.2 s into a draw at 1280x720; and
# held past full strength, paused, at 640x480.
printf '5 wheel -5\n100 aim human 3\n101 press right\n103 release right\n110 wheel -6\n130 aim human 3\n131 press left\n265 shot status_meter.png\n266 release left\n267 quit\n' \
  >"$scripts/status_meter.script"
printf '5 wheel -5\n100 aim human 3\n101 press right\n103 release right\n105 aim human 3\n106 press left\n310 key Pause\n316 shot status_paused.png\n317 quit\n' \
  >"$scripts/status_paused.script"
# Over the network: a host and its guest in two windows, each from its own
# side, after the host's weak hit passed the turn and the guest struck.
printf '200 aim human 3\n202 press right\n204 release right\n214 aim human 3\n218 press left\n222 release left\n1150 shot network_host.png\n1160 quit\n' \
  >"$scripts/network_host.script"
printf '600 aim human 2\n602 press right\n604 release right\n614 aim human 2\n618 press left\n700 release left\n1050 shot network_guest.png\n1300 quit\n' \
  >"$scripts/network_guest.script"
(cd "$scripts" &&
  "${game[@]}" --size 800x450 --script island.script >/dev/null 2>&1 &&
  "${game[@]}" --size 800x450 --start --script desk.script >/dev/null 2>&1 &&
  "${game[@]}" --size 800x450 --start --script help.script >/dev/null 2>&1 &&
  "${game[@]}" --size 800x450 --start --script help_ru.script --lang ru >/dev/null 2>&1 &&
  "${game[@]}" --size 960x540 --start --two-players --script two_players.script >/dev/null 2>&1 &&
  "${game[@]}" --start --size 1280x720 --script status_meter.script >/dev/null 2>&1 &&
  "${game[@]}" --start --size 640x480 --script status_paused.script >/dev/null 2>&1)
# The two windows keep to the real clock, as network play does.
port=$((20000 + $$ % 20000))
net=("$PWD/$build/kolvesh3d" --no-modal --assets "$PWD/$build" --size 800x450)
(cd "$scripts" &&
  { "${net[@]}" --seed 3 --host "$port" --script network_host.script >/dev/null 2>&1 & } &&
  sleep 1 &&
  "${net[@]}" --join "127.0.0.1:$port" --script network_guest.script >/dev/null 2>&1 &&
  wait)
cp "$scripts"/{island,desk,help,help_ru,two_players,status_meter,status_paused,network_host,network_guest}.png "$out/"
ls -l "$out"
