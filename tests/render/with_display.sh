#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# Runs a drawing check when there is a display to draw on; skips it otherwise.
if [ -z "$DISPLAY" ]; then
  echo "no DISPLAY: skipped (./test.sh provides one with Xvfb)"
  exit 77
fi
exec "$@"
