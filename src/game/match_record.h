// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// The player's record as plain counts: matches and rounds won and lost
// against each opponent, the best score, the men taken and lost, the longest
// series of hits, and when the game was first and last played. What counts
// them from the match's events and keeps them in stats.json is the app's
// (app/statistics.h); what shows them is the presentation's.
#include <map>
#include <string>

namespace kv {

struct OpponentRecord {
  int matchesWon = 0, matchesLost = 0;
  int roundsWon = 0, roundsLost = 0, roundsDrawn = 0;
  int bestScore = 0;      // the most of the opponent's men taken in one match
  int menKnockedOff = 0;  // the opponent's men the player's hits took off
  int menLost = 0;
  int longestOwnSeries = 0, longestOpponentSeries = 0;  // hits in a row keeping the turn
  // Two players' matches are counted from red's side: red is "the player",
  // white the opponent.
  bool operator==(const OpponentRecord&) const = default;
};

struct Statistics {
  std::map<std::string, OpponentRecord> opponents;  // by the record's key
  std::string firstPlayed, lastPlayed;  // YYYY-MM-DD, local; empty before the first round
  bool operator==(const Statistics&) const = default;
};

}  // namespace kv
