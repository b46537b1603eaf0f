#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# The F1 help in the language chosen by --lang, else by the desktop's locale
# variables, through the whole program.
#   language_test.sh GAME BUILD_DIR
. "$(dirname "$0")/lib.sh"
build=$assets
printf '5 key F1\n' >"$work/f1.txt"
english='"F1  - help    F2  - tree   "'
russian='"F1  - помощь F2  - дерево"'

# check WANT ENVIRONMENT... -- ARGS...
check() {
  want=$1
  shift
  env -u LC_ALL -u LC_MESSAGES -u LANG -u LANGUAGE "$@" --assets "$build" --headless --seed 1 \
    --frames 10 --script "$work/f1.txt" --dump-state >"$work/out" 2>"$work/err"
  first=$(tail -n 1 "$work/out" | sed -n 's/.*"messages":\[{\([^}]*\)}.*/\1/p')
  if ! printf '%s\n' "$first" | grep -qF "\"text\":$want,"; then
    echo "FAIL: $*: the help does not begin with $want:"
    tail -n 1 "$work/out" | cut -c 1-300
    cat "$work/err"
    failed=1
  fi
}

check "$english" "$game"
check "$english" LANG=C "$game"
check "$russian" LANG=ru_RU.UTF-8 "$game"
check "$english" LANG=ru_RU.UTF-8 LC_MESSAGES=en_US.UTF-8 "$game"
check "$russian" LC_ALL=ru_UA.UTF-8 LANG=C "$game"
check "$russian" LANG=C "$game" --lang ru
check "$english" LANG=ru_RU.UTF-8 "$game" --lang en

# Ctrl+L's choice is kept in the settings: the next run speaks it, unless
# --lang says otherwise for that run.
printf '5 key ctrl+L\n' >"$work/switch.txt"
env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG=C "$game" --assets "$build" --headless --frames 10 \
  --script "$work/switch.txt" --config-dir "$work/config" >/dev/null 2>&1
check "$russian" LANG=C "$game" --config-dir "$work/config"
check "$english" LANG=C "$game" --config-dir "$work/config" --lang en
# A damaged catalogue beside the program: English, one line on what is wrong
# with it, and no crash.
mkdir -p "$work/bin/locale/ru/LC_MESSAGES"
cp "$game" "$work/bin/kolvesh3d"
mo="$work/bin/locale/ru/LC_MESSAGES/kolvesh3d.mo"
cp "$build/locale/ru/LC_MESSAGES/kolvesh3d.mo" "$mo"
# The translations' table moved far past the end of the file.
printf '\360\377\377\177' | dd of="$mo" bs=1 seek=16 conv=notrunc 2>/dev/null
check "$english" LANG=ru_RU.UTF-8 "$work/bin/kolvesh3d"
if [ "$(grep -c . "$work/err")" != 1 ] ||
  ! grep -q "kolvesh3d.mo: its translated table runs past the end: the game speaks English" "$work/err"; then
  echo "FAIL: a damaged catalogue is not told in one line:"
  cat "$work/err"
  failed=1
fi
exit $failed
