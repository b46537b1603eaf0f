#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# Two headless games on the loopback address, each keeping to real time, play
# a scripted match; random datagrams sent to the host's port meanwhile are
# dropped and counted; a guest killed outright is found gone by the host,
# which plays on and waits for another; a guest with nobody to join is told;
# a host whose level key chose the computer turns a guest away.
#   network_test.sh GAME ASSET_DIR
here=$(dirname "$0")
. "$here/lib.sh"
# A port of its own for each run of the suite: parallel runs must not meet.
port=$((20000 + $$ % 20000))

field() { # FILE EXPRESSION: a value from the last line's state
  tail -n 1 "$1" | python3 -c "import json,sys; d=json.load(sys.stdin); print($2)"
}
fail() {
  echo "FAIL: $1"
  failed=1
}

# 1. A scripted match: the host's weak hit passes the turn, the guest's hit is
# struck by the host; random datagrams to the host's port meanwhile. Both
# end with the same men and the same rules (each from its own side), and the
# host's recording replays to its end.
printf '200 aim human 3\n202 press right\n204 release right\n214 aim human 3\n218 press left\n222 release left\n' >"$work/host.txt"
printf '1000 aim human 2\n1002 press right\n1004 release right\n1014 aim human 2\n1018 press left\n1100 release left\n' >"$work/guest.txt"
"$game" --assets "$assets" --lang en --headless --host "$port" --seed 3 --script "$work/host.txt" \
  --frames 1800 --record "$work/host.rec" --dump-state >"$work/host" 2>"$work/host.err" &
host=$!
sleep 0.3
"$game" --assets "$assets" --lang en --headless --join "127.0.0.1:$port" --script "$work/guest.txt" \
  --frames 1700 --dump-state >"$work/guest" 2>"$work/guest.err" &
guest=$!
sleep 2
python3 "$here/stray_datagrams.py" "$port" 200
wait "$guest" || fail "the guest ended with status $?: $(cat "$work/guest.err")"
wait "$host" || fail "the host ended with status $?: $(cat "$work/host.err")"
grep -q "^1[0-9]* friend strike 2 " "$work/host.rec" || fail "the guest's hit was not struck: $(grep friend "$work/host.rec")"
python3 - "$work/host" "$work/guest" <<'PY' || failed=1
import json, sys
host, guest = (json.loads(open(f).read().strip().split("\n")[-1]) for f in sys.argv[1:3])
bad = []
for key in ["turn_state", "round_hit_count", "white_all", "black_all", "white_line", "black_line",
            "match_over", "white_on_desk", "black_on_desk"]:
    if host[key] != guest[key]: bad.append("%s: host %r, guest %r" % (key, host[key], guest[key]))
for key in ["human_to_move", "human_is_black"]:  # each game's own side
    if host[key] == guest[key]: bad.append("%s: both %r" % (key, host[key]))
far = max(abs(a - b) for h, g in zip(host["men"], guest["men"]) for a, b in zip(h["pos"], g["pos"]))
if far > 1e-4: bad.append("the men stand up to %g apart" % far)
if host["round_hit_count"] != 2: bad.append("hits: %r" % host["round_hit_count"])
if host["network"]["role"] != "host" or host["network"]["dropped"] != 200:
    bad.append("the host's network state: %r" % host["network"])
if guest["network"]["role"] != "guest" or not guest["network"]["peer"].startswith("127.0.0.1:"):
    bad.append("the guest's network state: %r" % guest["network"])
for b in bad: print("FAIL:", b)
sys.exit(1 if bad else 0)
PY
grep -q "The friend left" "$work/host" || fail "the host did not see the guest leave"
"$game" --assets "$assets" --headless --replay "$work/host.rec" --dump-state >"$work/replay" 2>&1 ||
  fail "the host's recording did not replay: $(tail -n 3 "$work/replay")"
python3 - "$work/host" "$work/replay" <<'PY' || failed=1
import json, sys
a, b = (json.loads(open(f).read().strip().split("\n")[-1]) for f in sys.argv[1:3])
# The replay has no network: its connection, and the status line and messages
# that told of it, differ.
differ = [k for k in a if k not in ("network", "status", "messages") and a[k] != b.get(k)]
if differ: print("FAIL: the replay ends elsewhere:", differ)
sys.exit(1 if differ else 0)
PY

# 2. A guest killed outright: the host finds it gone, and waits for another.
"$game" --assets "$assets" --lang en --headless --host "$port" --frames 600 --dump-state \
  >"$work/host" 2>"$work/host.err" &
host=$!
sleep 0.5
"$game" --assets "$assets" --lang en --headless --join "127.0.0.1:$port" --frames 100000 \
  >"$work/guest" 2>&1 &
guest=$!
sleep 2
kill -9 "$guest"
wait "$host" || fail "the host ended with status $? after the guest was killed"
grep -q "The friend went silent" "$work/host" || fail "the host did not find the killed guest gone"
# The status shows the first address the host printed, with its port.
at=$(sed -n "s/^waiting for a friend to join on port $port at \([^,]*\).*/\1/p" "$work/host")
case $at in *.*.*.*:"$port") ;; *) fail "the host printed no address: $(head -n 3 "$work/host")" ;; esac
[ "$(field "$work/host" 'd["status"]["text"].split(chr(10))[-1]')" = "Waiting for a friend at $at" ] ||
  fail "the host's status: $(field "$work/host" 'd["status"]["text"]')"

# 3. Nobody at the port: the guest is told so and plays on alone.
"$game" --assets "$assets" --lang en --headless --join "127.0.0.1:$port" --frames 420 --dump-state \
  >"$work/guest" 2>"$work/guest.err" || fail "a lonely guest ended with status $?"
grep -q "Nobody answered at 127.0.0.1:$port" "$work/guest" || fail "the lonely guest was not told"

# 4. A host whose level key chose the easy computer (Tab, from the network)
# turns a guest away; both say so, and the guest plays alone.
printf '10 key Tab\n' >"$work/host.txt"
"$game" --assets "$assets" --lang en --headless --host "$port" --script "$work/host.txt" --frames 400 \
  --dump-state >"$work/host" 2>"$work/host.err" &
host=$!
sleep 0.5
"$game" --assets "$assets" --lang en --headless --join "127.0.0.1:$port" --frames 200 --dump-state \
  >"$work/guest" 2>"$work/guest.err" || fail "a guest turned away ended with status $?"
wait "$host" || fail "the host ended with status $?: $(cat "$work/host.err")"
grep -q "The host already plays someone" "$work/guest" || fail "the guest turned away was not told"
grep -q "^turned away 127.0.0.1:" "$work/host" || fail "the host did not turn the guest away"
[ "$(field "$work/host" 'd["level"]')" = easy ] || fail "the host's level: $(field "$work/host" 'd["level"]')"
exit $failed
