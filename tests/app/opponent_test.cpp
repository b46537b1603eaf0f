// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The opponents' words are kept in the settings and the statistics files:
// they must not drift, and the level key must go round them all.
#include "app/opponent.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(Opponent, KeepsItsWordsAndGoesRoundInOrder) {
  struct Case {
    Opponent opponent;
    const char *name, *statisticsKey;
    Opponent next, nextOnTheNetwork;
    bool kept;  // in the settings
  };
  const Case cases[] = {
      {Opponent::Easy, "easy", "computer_easy", Opponent::Normal, Opponent::Normal, true},
      {Opponent::Normal, "normal", "computer", Opponent::Hard, Opponent::Hard, true},
      {Opponent::Hard, "hard", "computer_hard", Opponent::TwoPlayers, Opponent::TwoPlayers, true},
      {Opponent::TwoPlayers, "two_players", "two_players", Opponent::Easy, Opponent::Network, true},
      {Opponent::Network, "network", "computer", Opponent::Easy, Opponent::Easy, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_STREQ(OpponentName(c.opponent), c.name);
    EXPECT_STREQ(StatisticsKey(c.opponent), c.statisticsKey);
    EXPECT_EQ(NextOpponent(c.opponent), c.next);
    EXPECT_EQ(NextOpponent(c.opponent, true), c.nextOnTheNetwork);
    std::optional<Opponent> parsed = ParseOpponent(c.name);
    EXPECT_EQ(parsed.has_value(), c.kept);
    if (parsed) EXPECT_EQ(*parsed, c.opponent);
  }
  EXPECT_FALSE(ParseOpponent("computer"));
  // Only the computer has a level: two players are two players whatever it was.
  EXPECT_EQ((Opponent{Opponent::Kind::TwoPlayers, Level::Hard}), Opponent::TwoPlayers);
}

}  // namespace
}  // namespace kv
