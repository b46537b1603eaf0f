#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
#
# SPDX-License-Identifier: GPL-2.0-or-later

# Fails when a folder of src/ includes a folder it may not: lower layers never
# include higher ones. Run by the build (target `layers`) and by hand;
# `--graph` prints which folder includes which, with the number of includes.
#   util, platform -> resources -> scene -> physics, audio; ai -> game (the
#   rules) -> net (play over the network), presentation, render (the show)
#   -> app (the game object and the harness)
set -euo pipefail
cd "$(dirname "$0")/.."

declare -A MAY=(
  [util]=""
  [platform]="util"
  [resources]="util"
  [scene]="util resources"
  [physics]="util scene"
  [audio]="util resources scene"
  [ai]="util"
  [game]="util scene physics ai"
  [net]="util game"
  [presentation]="util platform resources scene audio ai game"
  [render]="util scene resources"
  [app]="util platform resources scene physics audio ai game net presentation render"
)

if [ "${1:-}" = --graph ]; then
  for dir in src/*/; do
    layer=$(basename "$dir")
    used=$(grep -rhoE '#include "[a-z_]+/' "$dir" | sed -E 's|#include "([a-z_]+)/|\1|' |
      grep -vx "$layer" | sort | uniq -c | awk '{printf " %s(%d)", $2, $1}' || true)
    printf '%-13s ->%s\n' "$layer" "$used"
  done
  exit 0
fi

bad=0
for dir in src/*/; do
  layer=$(basename "$dir")
  [ -n "${MAY[$layer]+set}" ] || { echo "src/$layer: a folder with no place among the layers" >&2; bad=1; continue; }
  while IFS=: read -r file _ line; do
    used=$(sed -E 's|.*#include "([a-z_]+)/.*|\1|' <<<"$line")
    [ "$used" = "$layer" ] && continue
    case " ${MAY[$layer]} " in
      *" $used "*) ;;
      *) echo "$file: $layer may not include $used: $line" >&2; bad=1 ;;
    esac
  done < <(grep -rnE '#include "[a-z_]+/' "$dir" || true)
done
exit $bad
