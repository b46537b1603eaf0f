#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# Standard streams closed by whoever starts the game: messages (the beep of a
# pause) must not land in the game's own files, and a recording so made replays.
#   std_streams_test.sh GAME ASSET_DIR
. "$(dirname "$0")/lib.sh"
printf '5 key Pause\n12 key Pause\n' >"$work/pause.script"

for closed in "2>&- >/dev/null" ">&- 2>&-" "<&- >&- 2>&-"; do
  eval '"$game" --assets "$assets" --no-modal --headless --frames 20 --script "$work/pause.script" \
    --record "$work/run.rec" --dump-state' "$closed"
  status=$?
  if [ "$status" != 0 ]; then
    echo "FAIL: $closed: status $status"
    failed=1
  elif grep -qv '^\(#\|option \|[0-9]\+ \)' "$work/run.rec" ||
    ! "$game" --assets "$assets" --no-modal --headless --replay "$work/run.rec" >/dev/null 2>"$work/err"; then
    echo "FAIL: $closed: the recording does not replay:"
    cat "$work/err" "$work/run.rec" | head -n 20
    failed=1
  fi
done
exit $failed
