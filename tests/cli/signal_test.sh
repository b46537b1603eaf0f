#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# SIGTERM, SIGINT and SIGHUP in the middle of a recorded self-play run: the
# run ends with 128 + the signal after its frame, with its output and the
# state dump written, and the recording replays to the same state. A reader
# that leaves early ends the run as a failed write: status 1, the recording
# finished.
#   signal_test.sh GAME ASSET_DIR
. "$(dirname "$0")/lib.sh"

for case in TERM:143 INT:130 HUP:129; do
  signal=${case%:*} want=${case#*:}
  # The last case's output would otherwise pass for this one's at once.
  rm -f "$work/out" "$work/run.rec"
  # A background job of a script ignores SIGINT unless told otherwise.
  (trap - INT; exec "$game" --assets "$assets" --headless --selfplay 5 --seed 7 \
    --record "$work/run.rec" --dump-state >"$work/out" 2>"$work/err") &
  pid=$!
  tries=0
  until [ -s "$work/out" ] || [ "$tries" -ge 600 ]; do
    sleep 0.1
    tries=$((tries + 1))
  done
  kill -s "$signal" "$pid"
  wait "$pid"
  status=$?
  if [ "$status" != "$want" ]; then
    echo "FAIL: SIG$signal: status $status, want $want"
    cat "$work/err"
    failed=1
    continue
  fi
  if ! head -n 1 "$work/out" | grep -q . || ! tail -n 1 "$work/out" | grep -q '^{"ai_hit_series"'; then
    echo "FAIL: SIG$signal: the output does not end with the state:"
    tail -n 3 "$work/out"
    failed=1
  fi
  if ! "$game" --assets "$assets" --headless --replay "$work/run.rec" --dump-state \
    >"$work/replayed" 2>"$work/replay-err"; then
    echo "FAIL: SIG$signal: the recording does not replay:"
    cat "$work/replay-err"
    failed=1
  elif [ "$(tail -n 1 "$work/out")" != "$(tail -n 1 "$work/replayed")" ]; then
    echo "FAIL: SIG$signal: the replay ends in another state"
    failed=1
  fi
done
# The reader takes one line and leaves; the game's next line finds no reader.
("$game" --assets "$assets" --headless --selfplay 3 --seed 7 --record "$work/piped.rec" \
  2>"$work/err"; echo $? >"$work/status") | head -n 1 >/dev/null
if [ "$(cat "$work/status")" != 1 ] || ! grep -q "the output could not be written" "$work/err"; then
  echo "FAIL: a reader that left: status $(cat "$work/status"), want 1 and a message:"
  cat "$work/err"
  failed=1
fi
if ! "$game" --assets "$assets" --headless --replay "$work/piped.rec" >/dev/null 2>"$work/replay-err"
then
  echo "FAIL: a reader that left: the recording does not replay:"
  cat "$work/replay-err"
  failed=1
fi
exit $failed
