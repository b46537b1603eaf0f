# SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# What every command-line test begins with, sourced as
#   . "$(dirname "$0")/lib.sh"
# The game and the folder of its assets (the build folder) from the
# arguments, a work folder removed at the end, and whether a check failed.
game=$1
assets=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
