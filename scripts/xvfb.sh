# SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# Sourced: starts Xvfb on a free display number, exports DISPLAY, and stops
# the server by its PID when the calling shell exits.
start_xvfb() {
  local n
  for n in $(seq 91 199); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || break
  done
  Xvfb ":$n" -screen 0 1920x1080x24 -nolisten tcp >/tmp/kolvesh-xvfb-$n.log 2>&1 &
  XVFB_PID=$!
  trap 'kill "$XVFB_PID" 2>/dev/null || true' EXIT
  local i
  for i in $(seq 1 100); do
    [ -e "/tmp/.X11-unix/X$n" ] && break
    kill -0 "$XVFB_PID" 2>/dev/null || { echo "Xvfb failed to start" >&2; cat /tmp/kolvesh-xvfb-$n.log >&2; return 1; }
    sleep 0.1
  done
  export DISPLAY=":$n"
}
