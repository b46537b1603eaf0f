// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The player's record from the match's events, and its file.
#include "app/statistics.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "support/child_process.h"
#include "support/file_contents.h"
#include "support/temp_folder.h"

namespace kv {
namespace {

namespace fs = std::filesystem;
using namespace event;

MatchEvent Hit(Side s) { return HitStruck{{s, 0}, 1, false}; }
// A judged hit of the side that took men and lost none, lost one of its own,
// or changed nothing.
MatchEvent Took(Side s) { return HitJudged{s, 1, 0}; }
MatchEvent LostOwn(Side s) { return HitJudged{s, 0, 1}; }
MatchEvent Nothing(Side s) { return HitJudged{s, 0, 0}; }
constexpr Side W = Side::White, B = Side::Black;

struct Sequence {
  const char* name;
  std::vector<MatchEvent> events;
  OpponentRecord expected;
  bool forRed = false;  // two players: red's record
};

OpponentRecord Record(const std::function<void(OpponentRecord&)>& set) {
  OpponentRecord r;
  set(r);
  return r;
}

std::string Shown(const OpponentRecord& r) {
  nlohmann::json j;
  Statistics s;
  s.opponents["computer"] = r;
  StatisticsIntoJson(s, j);
  return j["opponents"]["computer"].dump();
}

TEST(StatisticsTally, CountsFromTheMatchsEvents) {
  const Sequence cases[] = {
      // The person plays white.
      {"series of hits that keep the turn",
       {MatchStarted{W, {B}}, Hit(W), Took(W), Hit(W), Took(W), Hit(W), Nothing(W), Hit(B), Took(B),
        Hit(B), LostOwn(B), Hit(W), Took(W)},
       Record([](OpponentRecord& r) {
         r.longestOwnSeries = 2;
         r.longestOpponentSeries = 1;
       })},
      {"a new match breaks a series",
       {MatchStarted{B, {W}}, Took(B), Took(B), MatchStarted{B, {W}}, Took(B)},
       Record([](OpponentRecord& r) { r.longestOwnSeries = 2; })},
      // The person plays black; the scores are the match's running totals.
      {"rounds and the match's end counted once",
       {MatchStarted{B, {W}}, RoundWon{Side::Black, {8, 3}}, RoundDrawn{{16, 11}},
        RoundWon{Side::White, {20, 19}}, MatchWon{Side::White, {20, 19}}},
       Record([](OpponentRecord& r) {
         r.roundsWon = r.roundsDrawn = r.roundsLost = r.matchesLost = 1;
         r.menKnockedOff = r.bestScore = 20;
         r.menLost = 19;
       })},
      {"the best score is one match's",
       {MatchStarted{W, {B}}, RoundWon{Side::White, {2, 8}}, MatchWon{Side::White, {2, 8}},
        MatchStarted{W, {B}}, RoundWon{Side::Black, {8, 5}}},
       Record([](OpponentRecord& r) {
         r.matchesWon = r.roundsWon = r.roundsLost = 1;
         r.bestScore = 8;
         r.menKnockedOff = 13;
         r.menLost = 10;
       })},
      // White drawn to open.
      {"two players: red's record, whoever was drawn first",
       {MatchStarted{W, {}}, Hit(B), Took(B), Hit(B), Took(B), Nothing(B), Hit(W), Took(W),
        RoundWon{Side::Black, {8, 2}}, MatchWon{Side::Black, {8, 2}}},
       Record([](OpponentRecord& r) {
         r.longestOwnSeries = 2;
         r.longestOpponentSeries = 1;
         r.roundsWon = r.matchesWon = 1;
         r.menKnockedOff = r.bestScore = 8;
         r.menLost = 2;
       }),
       true},
  };
  for (const Sequence& c : cases) {
    SCOPED_TRACE(c.name);
    StatisticsTally tally;
    tally.CountForRed(c.forRed);
    OpponentRecord r;
    for (const MatchEvent& e : c.events) tally.Apply(e, r);
    EXPECT_EQ(Shown(r), Shown(c.expected));
  }
}

// Each level and two players' matches have their own record; the normal
// level keeps the record every match went into before the levels.
TEST(StatisticsStore, EachOpponentHasItsOwnRecord) {
  std::ostringstream err;
  StatisticsStore store(std::nullopt, err, {}, [] { return std::string("2026-01-02"); });
  const std::pair<const char*, bool> opponents[] = {
      {"two_players", true}, {"computer_hard", false}, {"computer_easy", false}};
  for (auto [key, two] : opponents) {
    store.SetOpponent(key, two);
    store.Apply(MatchStarted{W, {B}});
    store.Apply(RoundWon{Side::Black, {8, 0}});
  }
  const auto& o = store.statistics().opponents;
  EXPECT_EQ(o.at("two_players").roundsWon, 1);  // red won
  EXPECT_EQ(o.at("computer_hard").roundsLost, 1);
  EXPECT_EQ(o.at("computer_easy").roundsLost, 1);
  EXPECT_EQ(o.at("computer"), OpponentRecord{});
}

struct StatisticsFile : ::testing::Test {
  test::TempFolder temp{"kv-stats"};
  fs::path folder = temp.path();
};

nlohmann::json FileOf(const fs::path& folder) {
  return nlohmann::json::parse(test::FileContents(folder / "stats.json"));
}

// Written at each round's end, kept across runs, dated; unknown keys kept.
TEST_F(StatisticsFile, RoundsAddUpAcrossRuns) {
  std::string today = "2026-01-02";
  auto play = [&] {
    std::ostringstream err;
    StatisticsStore store(folder, err, {}, [&] { return today; });
    store.Apply(MatchStarted{W, {B}});
    store.Apply(RoundWon{Side::White, {1, 8}});
    EXPECT_TRUE(err.str().empty()) << err.str();
  };
  test::WriteFileContents(folder / "stats.json",
                          R"({"opponents": {"two players": {"rounds_won": 4}}})");
  play();
  today = "2026-03-04";
  play();
  nlohmann::json j = FileOf(folder);
  EXPECT_EQ(j["opponents"]["computer"]["rounds_won"], 2);
  EXPECT_EQ(j["opponents"]["computer"]["men_knocked_off"], 16);
  EXPECT_EQ(j["opponents"]["two players"]["rounds_won"], 4);
  EXPECT_EQ(j["first_played"], "2026-01-02");
  EXPECT_EQ(j["last_played"], "2026-03-04");
}

// Damaged statistics are never replaced by zeros: kept aside by the game,
// left alone by --stats.
TEST_F(StatisticsFile, DamagedStatisticsAreKept) {
  const std::string damaged =
      R"({"opponents": {"computer": {"matches_won": -1, "rounds_won": 5}}})";
  test::WriteFileContents(folder / "stats.json", damaged);
  std::ostringstream out, err;
  EXPECT_EQ(PrintStatistics(folder, out, err), 1);
  EXPECT_TRUE(out.str().empty());
  EXPECT_NE(err.str().find("matches_won"), std::string::npos) << err.str();
  EXPECT_TRUE(fs::exists(folder / "stats.json"));

  err.str("");
  StatisticsStore store(folder, err);
  EXPECT_EQ(store.statistics().opponents.at("computer").matchesWon, 0);
  EXPECT_EQ(test::FileContents(folder / "stats.json.bad"), damaged);
  std::string told = err.str();
  EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
  // What could be read is written with the next round.
  store.Apply(MatchStarted{W, {B}});
  store.Apply(RoundWon{Side::White, {1, 8}});
  EXPECT_EQ(FileOf(folder)["opponents"]["computer"]["rounds_won"], 6);
}

// An opponent's name from the file is told as the file writes it: a name
// made of terminal controls reaches the terminal escaped.
TEST_F(StatisticsFile, ANamesControlsAreToldEscaped) {
  test::WriteFileContents(folder / "stats.json",
                          "{\"opponents\": {\"\\u001b]2;owned\\u0007\": 7}}");
  std::ostringstream out, err;
  EXPECT_EQ(PrintStatistics(folder, out, err), 1);
  EXPECT_NE(err.str().find(R"("opponents"/"\u001b]2;owned\u0007": not an object)"),
            std::string::npos)
      << err.str();
  EXPECT_EQ(err.str().find('\x1b'), std::string::npos);
}

// Two runs on one folder, each from what it read at start: every round of
// both is counted, whichever wrote last.
TEST_F(StatisticsFile, TwoRunsCountEachOthersRounds) {
  std::ostringstream err;
  auto today = [] { return std::string("2026-01-02"); };
  StatisticsStore first(folder, err, {}, today), second(folder, err, {}, today);
  for (StatisticsStore* store : {&first, &second, &first}) {
    store->Apply(MatchStarted{W, {B}});
    store->Apply(RoundWon{Side::White, {1, 8}});
  }
  second.Apply(MatchStarted{W, {B}});
  second.Apply(RoundWon{Side::Black, {8, 2}});
  nlohmann::json j = FileOf(folder)["opponents"]["computer"];
  EXPECT_EQ(j["rounds_won"], 3);
  EXPECT_EQ(j["rounds_lost"], 1);
  EXPECT_EQ(j["men_knocked_off"], 26);
  EXPECT_EQ(j["best_score"], 8);
  // The run shows what the file holds, the other run's rounds too.
  EXPECT_EQ(second.statistics().opponents.at("computer").roundsWon, 3);
  EXPECT_TRUE(err.str().empty()) << err.str();
}

// Runs that write at the same moment take turns: none loses another's round.
TEST_F(StatisticsFile, RunsWritingAtOnceLoseNoRound) {
  constexpr int kRuns = 4, kRounds = 15;
  std::vector<std::unique_ptr<test::ChildProcess>> runs;
  for (int i = 0; i < kRuns; ++i)
    runs.push_back(std::make_unique<test::ChildProcess>([this] {
      std::ostringstream err;
      StatisticsStore store(folder, err);
      store.Apply(MatchStarted{W, {B}});
      for (int k = 1; k <= kRounds; ++k) store.Apply(RoundWon{Side::White, {k, 0}});
      return err.str().empty() ? 0 : 1;
    }));
  for (auto& run : runs) EXPECT_EQ(run->Wait(), 0);
  EXPECT_EQ(FileOf(folder)["opponents"]["computer"]["rounds_won"], kRuns * kRounds);
}

// A record the game could not read back is not written: the file stays.
TEST_F(StatisticsFile, ARecordTooLargeToReadBackIsNotWritten) {
  // Few bytes each here, a few hundred each once written out whole.
  std::string many = R"({"opponents": {)";
  for (int i = 0; i < 20000; ++i) many += (i ? R"(,"o)" : R"("o)") + std::to_string(i) + R"(":{})";
  many += "}}";
  ASSERT_LT(many.size(), kMaxPlayerFileBytes);
  test::WriteFileContents(folder / "stats.json", many);
  std::ostringstream err;
  StatisticsStore store(folder, err);
  for (int i = 0; i < 2; ++i) {
    store.Apply(MatchStarted{W, {B}});
    store.Apply(RoundWon{Side::White, {1, 8}});
  }
  EXPECT_EQ(test::FileContents(folder / "stats.json"), many);
  std::string told = err.str();
  EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
  EXPECT_EQ(store.statistics().opponents.at("computer").roundsWon, 2);
}

}  // namespace
}  // namespace kv
