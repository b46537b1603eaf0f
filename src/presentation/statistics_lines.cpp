// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "presentation/statistics_lines.h"

#include "util/translate.h"

namespace kv {

namespace {

// The counts in the order shown, each with its text against the computer
// and between two players (none: not shown there).
struct CountRow {
  const char* againstComputer;
  // Null drops the row from the two-player page.
  const char* twoPlayers;
  // A pointer to member, so one loop can read a different count of the record for each row.
  int OpponentRecord::*count;
};

// Row order is display order. MarkText only marks the texts; they are translated when the lines
// are built. Between two players the record is red's, so a match lost is one won by white.
constexpr CountRow kCountRows[] = {
    {MarkText("Matches won:"), MarkText("Matches won by red:"), &OpponentRecord::matchesWon},
    {MarkText("Matches lost:"), MarkText("Matches won by white:"), &OpponentRecord::matchesLost},
    {MarkText("Rounds won:"), MarkText("Rounds won by red:"), &OpponentRecord::roundsWon},
    {MarkText("Rounds lost:"), MarkText("Rounds won by white:"), &OpponentRecord::roundsLost},
    {MarkText("Rounds drawn:"), MarkText("Rounds drawn:"), &OpponentRecord::roundsDrawn},
    {MarkText("Best score:"), nullptr, &OpponentRecord::bestScore},
    {MarkText("Men knocked off:"), nullptr, &OpponentRecord::menKnockedOff},
    {MarkText("Men lost:"), nullptr, &OpponentRecord::menLost},
    {MarkText("Your best series:"), MarkText("Red's best series:"),
     &OpponentRecord::longestOwnSeries},
    {MarkText("Computer's best series:"), MarkText("White's best series:"),
     &OpponentRecord::longestOpponentSeries},
};

// After the counts, for every opponent alike; "-" before the first round.
struct DateRow {
  const char* text;
  // Read from the statistics as a whole, not from the opponent's record.
  std::string Statistics::*date;
};

constexpr DateRow kDateRows[] = {
    {MarkText("First played:"), &Statistics::firstPlayed},
    {MarkText("Last played:"), &Statistics::lastPlayed},
};

}  // namespace

std::vector<std::string> StatisticsLines(const Statistics& statistics, const ShownRecord& shown) {
  OpponentRecord record;
  // Looked up with find, because the statistics are const and an unknown key must not add an
  // opponent; the default record then stands.
  if (auto it = statistics.opponents.find(shown.key); it != statistics.opponents.end())
    record = it->second;
  // The name arrives already translated, so only the heading goes through ShownText.
  std::vector<std::string> lines = {ShownText("Statistics"), shown.name};
  for (const CountRow& row : kCountRows) {
    const char* text = shown.twoPlayers ? row.twoPlayers : row.againstComputer;
    // Three of the ten rows have no two-player text, so that page has 2 + 7 + 2 = 11 lines against
    // 14 for the computer's.
    if (text) lines.push_back(ShownText(text) + ' ' + std::to_string(record.*row.count));
  }
  for (const DateRow& row : kDateRows) {
    const std::string& date = statistics.*row.date;
    lines.push_back(ShownText(row.text) + ' ' + (date.empty() ? std::string("-") : date));
  }
  return lines;
}

}  // namespace kv
