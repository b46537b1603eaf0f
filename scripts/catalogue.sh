#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
# SPDX-License-Identifier: GPL-2.0-or-later
#
# The catalogue of the game's texts, kept with GNU gettext's tools.
#   scripts/catalogue.sh update   remakes po/kolvesh3d.pot from the sources and
#                                 merges it into every po/LANG.po
#   scripts/catalogue.sh check    fails when the template is not what the
#                                 sources give, or a translation is missing,
#                                 fuzzy, or has a character cp1251 lacks
set -euo pipefail
cd "$(dirname "$0")/.."

# Texts are marked by these calls (src/util/translate.h); gettext's own
# keywords are not used.
extract() {
  find src -name '*.cpp' | LC_ALL=C sort |
    xgettext --files-from=- --from-code=UTF-8 --language=C++ --keyword= \
      --keyword=Translate --keyword=ShownText --keyword=MarkText \
      --add-comments=TRANSLATORS: --add-location=file --sort-by-file \
      --package-name=kolvesh3d --copyright-holder="The Kolvesh3D authors" \
      --msgid-bugs-address="maintainers@users.noreply.c-seed-3914d477.example" -o "$1"
}

# The template without its creation date, which changes at every run.
dated() { grep -v '^"POT-Creation-Date:' "$1"; }

case "${1:-}" in
  update)
    extract po/kolvesh3d.pot
    for po in po/*.po; do msgmerge --quiet --update --backup=none --no-fuzzy-matching "$po" po/kolvesh3d.pot; done
    ;;
  check)
    tmp=$(mktemp -d)
    trap 'rm -rf "$tmp"' EXIT
    extract "$tmp/kolvesh3d.pot"
    if ! diff <(dated po/kolvesh3d.pot) <(dated "$tmp/kolvesh3d.pot") >"$tmp/diff"; then
      cat "$tmp/diff"
      echo "po/kolvesh3d.pot is not what the sources give: run scripts/catalogue.sh update" >&2
      exit 1
    fi
    for po in po/*.po; do
      msgcmp "$po" po/kolvesh3d.pot
      stats=$(LC_ALL=C msgfmt --check --statistics -o /dev/null "$po" 2>&1)
      case "$stats" in
        *fuzzy* | *untranslated*)
          echo "$po: $stats" >&2
          exit 1
          ;;
      esac
      msgconv --to-code=CP1251 "$po" >/dev/null
    done
    echo "catalogue: template up to date; $(ls po/*.po | wc -l) translation(s) complete and in cp1251"
    ;;
  *)
    echo "usage: $0 update|check" >&2
    exit 2
    ;;
esac
