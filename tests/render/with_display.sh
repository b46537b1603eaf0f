#!/bin/sh
# Runs a drawing check when there is a display to draw on; skips it otherwise.
if [ -z "$DISPLAY" ]; then
  echo "no DISPLAY: skipped (./test.sh provides one with Xvfb)"
  exit 77
fi
exec "$@"
