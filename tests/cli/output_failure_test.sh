#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# Output asked for that cannot be written ends the run with a message on
# standard error and status 1. Without a display, only the headless cases run.
#   output_failure_test.sh GAME ASSET_DIR
. "$(dirname "$0")/lib.sh"

# check MESSAGE-START REDIRECTION ARGS...: status 1 and that message.
check() {
  start=$1 to=$2
  shift 2
  "$game" --assets "$assets" --no-modal "$@" >"$to" 2>"$work/err" </dev/null
  status=$?
  if [ "$status" != 1 ] || ! grep -q "^$start" "$work/err"; then
    echo "FAIL: $* >$to: status $status, want 1 and '$start':"
    cat "$work/err"
    failed=1
  fi
}

check "kolvesh3d: the output could not be written" /dev/full --headless --frames 5 --dump-state
check "kolvesh3d: the output could not be written" /dev/full --headless --selfplay 1 --seed 7
check "kolvesh3d: the output could not be written" /dev/full --headless --start --frames 300
check "kolvesh3d: cannot write to standard output" /dev/full --version
check "kolvesh3d: no screenshot written to" /dev/null --headless --frames 5 --screenshot "$work/a.png"
if [ -n "$DISPLAY" ]; then
  for path in /dev/full /proc/version "$work/missing/a.png"; do
    check "kolvesh3d: cannot write $path" /dev/null --frames 5 --screenshot "$path"
  done
  printf '2 shot %s\n' "$work/missing/b.png" >"$work/shot.script"
  check "kolvesh3d: cannot write $work/missing/b.png" /dev/null --frames 5 --script "$work/shot.script"
fi
exit $failed
