// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// The statistics as F10 shows them: a heading, the opponent, each count of
// the opponent's record after its text, and the days the game was first and
// last played; translated, in the glyph sheet's code page.
#include <string>
#include <vector>

#include "game/match_record.h"

namespace kv {

// Whose record is shown.
struct ShownRecord {
  std::string key;   // the record's key among the statistics' opponents
  std::string name;  // the opponent as the player reads it (translated, cp1251)
  // Two players' record is told by colour, from red's side, without the
  // best score and the men taken and lost.
  bool twoPlayers = false;
};

// No record under the key yet: every count is 0.
std::vector<std::string> StatisticsLines(const Statistics& statistics, const ShownRecord& shown);

}  // namespace kv
