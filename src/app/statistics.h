// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// The player's record (game/match_record.h), kept in stats.json: it follows
// the match's events and is written at each round's end.
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/json_file.h"
#include "game/match.h"
#include "game/match_record.h"

namespace kv {

struct Options;

inline constexpr const char* kStatisticsFileName = "stats.json";
// The computer at its normal level: the opponent of every match before the
// levels. The others' records are named by StatisticsKey (app/opponent.h).
inline constexpr const char* kComputerOpponent = "computer";

Statistics StatisticsFromJson(const nlohmann::json& object, std::vector<std::string>& problems);
// Puts the statistics into object, keeping keys it does not know.
void StatisticsIntoJson(const Statistics& statistics, nlohmann::json& object);

// Counts one opponent's record from the match's events, as they come.
class StatisticsTally {
 public:
  // True when the event ended a round: the record is then worth writing.
  bool Apply(const MatchEvent& event, OpponentRecord& record);
  // From the next match: counted from red's side (two players), not the person's.
  void CountForRed(bool red) { forRed_ = red; }

 private:
  Side recordSide_ = Side::White;  // the side the record is the player's
  bool forRed_ = false;
  MatchScore counted_;  // of this match's score, what the record holds already
  Side seriesSide_ = Side::White;
  int series_ = 0;
};

class StatisticsStore {
 public:
  // Today's local date as YYYY-MM-DD.
  using Today = std::function<std::string()>;
  static std::string LocalDate();

  // Reads FOLDER/stats.json; no folder: the record starts at zero and is
  // kept for this run only. A damaged file is told on err and kept aside.
  StatisticsStore(std::optional<std::filesystem::path> folder, std::ostream& err,
                  FileSteps steps = {}, Today today = LocalDate);

  const Statistics& statistics() const { return statistics_; }
  // One of the match's events; the record is written when a round ends.
  void Apply(const MatchEvent& event);
  // The record the matches are counted in from now on; none: no record
  // counts them (a friend over the network).
  void SetOpponent(std::optional<std::string> key, bool twoPlayers);

 private:
  std::ostream& err_;
  JsonFile file_;
  Statistics saved_;       // the file as this run last read or wrote it
  Statistics unsaved_;     // this run's counts since: added to the file as it is then
  Statistics statistics_;  // the two together
  StatisticsTally tally_;
  std::optional<std::string> opponent_ = kComputerOpponent;
  Today today_;
};

// --stats: the statistics as JSON on out. A damaged file is told on err and
// left as it is; returns the exit status.
int PrintStatistics(const std::optional<std::filesystem::path>& folder, std::ostream& out,
                    std::ostream& err);

}  // namespace kv
