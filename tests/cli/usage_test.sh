#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# The command line, through the whole program: each case's arguments, exit
# status and the start of what it prints (standard output for 0, else the one
# line on standard error).
#   usage_test.sh GAME ASSET_DIR
. "$(dirname "$0")/lib.sh"

# check STATUS MESSAGE-START ARGS...
check() {
  want=$1 start=$2
  shift 2
  "$game" --assets "$assets" --no-modal "$@" >"$work/out" 2>"$work/err" </dev/null
  got=$?
  if [ "$got" = 0 ]; then text=$work/out; else text=$work/err; fi
  lines=$(wc -l <"$work/err")
  case "$(head -n 1 "$text")" in
    "$start"*) match=1 ;;
    *) match=0 ;;
  esac
  if [ "$got" != "$want" ] || [ "$match" != 1 ] || { [ "$want" = 2 ] && [ "$lines" != 1 ]; }; then
    echo "FAIL: $*: status $got (want $want), $lines error lines:"
    cat "$work/out" "$work/err" | head -n 5
    failed=1
  fi
}

printf '# kolvesh3d replay\noption format 1\noption seed 9\noption frame-time 0.02\n3 quit\n' >"$work/run.rec"
seed="kolvesh3d: --seed: expected a whole number from 0 to 18446744073709551615, got"
frames="kolvesh3d: --frames: expected a whole number from 0 to 1000000000000, got"
size="kolvesh3d: --size: expected WxH from 64x64 to 16384x16384, got"
ftime="kolvesh3d: --frame-time: expected seconds from 0.0001 to 1, got"
selfplay="kolvesh3d: --selfplay: expected a whole number from 1 to 1000000, got"

check 0 "kolvesh3d 0." --version
check 0 "Kolvesh3D: flicking draughts" --help
check 0 "after 3 frames" --headless --frames 3 --seed 18446744073709551615
check 0 "after 2 frames" --headless --frames 2 --frame-time 1e-3 --size 64X16384
check 2 "$seed '-1'" --headless --seed -1
check 2 "$seed ''" --headless --seed ""
check 2 "kolvesh3d: --seed: 1 required" --headless --seed=
check 2 "$seed '+5'" --headless --seed +5
check 2 "$seed '18446744073709551616'" --headless --seed 18446744073709551616
check 2 "$seed '0x10'" --headless --seed 0x10
check 2 "$frames '9223372036854775808'" --headless --frames 9223372036854775808
check 2 "$frames '010'" --headless --frames 010
check 2 "$frames '-3'" --headless --frames -3
check 2 "$frames '1000000000001'" --headless --frames 1000000000001
check 2 "$frames '5 '" --headless --frames "5 "
check 2 "$size '4294967936x480'" --headless --size 4294967936x480
check 2 "$size '640x'" --headless --size 640x
check 2 "$size '-640x480'" --headless --size -640x480
check 2 "$size '63x480'" --headless --size 63x480
check 2 "$ftime 'nan'" --headless --frame-time nan
check 2 "$ftime 'inf'" --headless --frame-time inf
check 2 "$ftime '-0.01'" --headless --frame-time -0.01
check 2 "$ftime '2'" --headless --frame-time 2
check 2 "$ftime '0.02s'" --headless --frame-time 0.02s
check 2 "$selfplay '0'" --headless --selfplay 0
check 2 "$selfplay '1000001'" --headless --selfplay 1000001
check 2 "kolvesh3d: --selfplay needs --headless" --selfplay 1
check 2 "kolvesh3d: The following argument was not expected: --nonsense" --nonsense
check 2 "kolvesh3d: --seed: 1 required" --seed
check 2 "kolvesh3d: --frames: At Most 1 required but received 2" --frames 1 --frames 2
check 2 "kolvesh3d: --script: $work/none: cannot open" --headless --script "$work/none"
check 2 "kolvesh3d: --replay: leave out --frames" --headless --replay "$work/run.rec" --frames 3
check 2 "kolvesh3d: --replay: leave out --lang" --headless --replay "$work/run.rec" --lang en
check 2 "kolvesh3d: --lang: expected en or ru, got 'de'" --headless --lang de
check 2 "kolvesh3d: --replay: leave out --config-dir" --headless --replay "$work/run.rec" --config-dir "$work"
check 2 "kolvesh3d: --record: leave out --config-dir" --headless --record "$work/r.rec" --config-dir "$work"
check 2 "kolvesh3d: --data-dir: expected a folder, got ''" --headless --data-dir ""
check 2 "kolvesh3d: --level: expected easy, normal or hard, got 'expert'" --headless --level expert
check 2 "kolvesh3d: --level: 1 required" --headless --level
check 2 "kolvesh3d: --two-players: leave out --level" --headless --two-players --level easy
check 2 "kolvesh3d: --two-players: leave out --selfplay" --headless --selfplay 1 --two-players
check 2 "kolvesh3d: --selfplay: leave out --level" --headless --selfplay 1 --level hard
check 2 "kolvesh3d: --replay: leave out --two-players" --headless --replay "$work/run.rec" --two-players
check 2 "kolvesh3d: --replay: leave out --level" --headless --replay "$work/run.rec" --level hard
exit $failed
