#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# Without --headless and without a display the game says so and fails rather
# than run unseen; a display that takes the connection and never answers is
# given up after a bounded wait.
#   no_display_test.sh GAME ASSET_DIR
. "$(dirname "$0")/lib.sh"
trap 'rm -rf "$work"; [ -n "$server" ] && kill "$server" 2>/dev/null' EXIT
unset SDL_VIDEODRIVER WAYLAND_DISPLAY

# check MESSAGE-START: the game started in this environment.
check() {
  "$game" --assets "$assets" --no-modal --frames 5 >/dev/null 2>"$work/err" </dev/null
  status=$?
  if [ "$status" != 1 ] || ! grep -q "^kolvesh3d: $1" "$work/err"; then
    echo "FAIL: DISPLAY=${DISPLAY-(unset)}: status $status, want 1 and '$1':"
    cat "$work/err"
    failed=1
  fi
}

(unset DISPLAY; check "no display found (DISPLAY is not set)") || failed=1
n=199
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n - 1)); done
(DISPLAY=:$n; export DISPLAY; check "no display found (cannot open DISPLAY=:$n)") || failed=1

# A listener on an X display's TCP port that accepts and never says a word.
if command -v python3 >/dev/null; then
  python3 -c '
import socket, sys, time
s = socket.socket()
for n in range(150, 200):
    try:
        s.bind(("127.0.0.1", 6000 + n))
        break
    except OSError:
        pass
s.listen(8)
print(n, flush=True)
held = []
while True:
    held.append(s.accept()[0])
' >"$work/port" &
  server=$!
  tries=0
  until [ -s "$work/port" ] || [ "$tries" -ge 100 ]; do
    sleep 0.1
    tries=$((tries + 1))
  done
  (DISPLAY=127.0.0.1:$(cat "$work/port"); export DISPLAY; check "the display $DISPLAY did not answer within 10 s") || failed=1
fi
exit $failed
