#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# Recordings made by earlier builds replay to the state those builds ended
# in: every field their state line has is the same now (fields added since
# are not compared). A change that moves a man by one bit, or turns a hit
# into another, shows here.
#   recordings_test.sh GAME ASSET_DIR
# tests/recordings: a person's scripted hits against each level, and with
# the keys alone, two people at one machine, a self-play match and a network
# host's match with a guest.
here=$(dirname "$0")
. "$here/lib.sh"

for recording in "$here"/../recordings/*.rec; do
  name=$(basename "$recording" .rec)
  if ! "$game" --assets "$assets" --headless --replay "$recording" --dump-state \
    >"$work/out" 2>"$work/err"; then
    echo "FAIL: $name does not replay:"
    cat "$work/err"
    failed=1
    continue
  fi
  tail -n 1 "$work/out" >"$work/state"
  python3 - "$name" "${recording%.rec}.state" "$work/state" <<'PY' || failed=1
import json, sys
name, want, got = sys.argv[1], *(json.load(open(f)) for f in sys.argv[2:4])
differ = [k for k in want if want[k] != got.get(k)]
for k in differ:
    print("FAIL: %s: %s was %s, now %s" % (name, k, json.dumps(want[k])[:200],
                                           json.dumps(got.get(k))[:200]))
sys.exit(1 if differ else 0)
PY
done
exit $failed
