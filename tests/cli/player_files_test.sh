#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# The player's settings and statistics across runs of the real program, in
# XDG folders of its own: changed by named folders in headless runs, found
# again by the player's own run (a window, when there is a display) and by
# --stats; runs that must leave them alone do.
#   player_files_test.sh GAME ASSET_DIR
. "$(dirname "$0")/lib.sh"
fail() {
  echo "FAIL: $*"
  failed=1
}

export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
config=$XDG_CONFIG_HOME/kolvesh3d
data=$XDG_DATA_HOME/kolvesh3d
run() { "$game" --assets "$assets" --no-modal "$@" </dev/null; }
# field EXPR <JSON: a value of the JSON (a whole file, or the last line of the output).
field() {
  python3 -c '
import json, sys
text = sys.stdin.read()
try:
    j = json.loads(text)
except ValueError:
    j = json.loads(text.strip().splitlines()[-1])
print(eval("j" + sys.argv[1]))' "$1"
}

# First run: the ocean off and full screen, by the keys, in named folders.
printf '5 key F3\n6 key F11\n7 quit\n' >"$work/keys.script"
run --headless --script "$work/keys.script" --config-dir "$config" >/dev/null 2>"$work/err" ||
  fail "first run: $(cat "$work/err")"
# A self-play run long enough for a few rounds records them.
run --headless --selfplay 1 --seed 5 --frames 20000 --data-dir "$data" >/dev/null 2>"$work/err" ||
  fail "self-play run: $(cat "$work/err")"

# --stats finds them under XDG_DATA_HOME, as the file has them.
run --stats >"$work/stats" 2>"$work/err" || fail "--stats: $(cat "$work/err")"
rounds=$(field '["opponents"]["computer"]["rounds_won"] + j["opponents"]["computer"]["rounds_lost"]' <"$work/stats")
[ "$rounds" -ge 1 ] 2>/dev/null || fail "--stats: no rounds counted: $(cat "$work/stats")"
[ "$(field '["last_played"] is not None' <"$work/stats")" = True ] || fail "--stats: no date"

# Two runs at once on one folder: every match of both is counted.
shared=$work/shared
run --headless --selfplay 2 --seed 1 --data-dir "$shared" >/dev/null 2>"$work/err1" &
first=$!
run --headless --selfplay 2 --seed 7 --data-dir "$shared" >/dev/null 2>"$work/err2" ||
  fail "second of two runs at once: $(cat "$work/err2")"
wait $first || fail "first of two runs at once: $(cat "$work/err1")"
run --stats --data-dir "$shared" >"$work/stats" 2>"$work/err" || fail "--stats: $(cat "$work/err")"
matches=$(field '["opponents"]["computer"]["matches_won"] + j["opponents"]["computer"]["matches_lost"]' <"$work/stats")
[ "$matches" = 4 ] || fail "two runs at once: $matches matches counted, not 4: $(cat "$work/stats")"

# The player's own run finds the settings under XDG_CONFIG_HOME.
if [ -n "$DISPLAY" ]; then
  run --frames 5 --dump-state >"$work/state" 2>"$work/err" || fail "window run: $(cat "$work/err")"
  [ "$(field '["scenery"]["ocean"]' <"$work/state")" = False ] || fail "the ocean is back on"
  [ "$(field '["full_screen"]' <"$work/state")" = True ] || fail "not full screen"
  # fix1 wins for its run and is not written.
  run fix1 --frames 3 >/dev/null 2>&1
  [ "$(field '["ocean"]' <"$config/settings.json")" = False ] || fail "fix1 changed the file"
else
  echo "no DISPLAY: the window's run is left out"
fi

# Runs that leave the player's files alone: --no-save, headless, self-play,
# scripted; and --stats on a damaged file, which it only reports.
sums() { find "$work/config" "$work/data" -type f -exec md5sum {} + | sort; }
sums >"$work/before"
run --headless --script "$work/keys.script" >/dev/null 2>&1
run --headless --selfplay 1 --seed 5 --frames 20000 >/dev/null 2>&1
# --no-save outweighs even named folders.
run --headless --no-save --script "$work/keys.script" --config-dir "$config" >/dev/null 2>&1
run --headless --no-save --selfplay 1 --seed 5 --frames 20000 --data-dir "$data" >/dev/null 2>&1
if [ -n "$DISPLAY" ]; then
  run --no-save --frames 5 >/dev/null 2>&1
  run --script "$work/keys.script" >/dev/null 2>&1
fi
sums >"$work/after"
cmp -s "$work/before" "$work/after" || fail "the player's files changed: $(diff "$work/before" "$work/after")"

echo '{"opponents": []}' >"$data/stats.json"
sums >"$work/before"
run --stats >"$work/out" 2>"$work/err"
status=$?
[ "$status" = 1 ] && [ ! -s "$work/out" ] && [ "$(wc -l <"$work/err")" = 1 ] &&
  grep -q "$data/stats.json" "$work/err" || fail "--stats on a damaged file: status $status, $(cat "$work/err")"
sums >"$work/after"
cmp -s "$work/before" "$work/after" || fail "--stats touched a damaged file"

exit $failed
