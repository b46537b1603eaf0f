// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The opponent chosen puts a seat on the side the home seat does not play,
// and the match is played under the rules that seat brings.
#include "app/seat.h"

#include <gtest/gtest.h>

#include "game_fixture.h"

namespace kv {
namespace {

TEST(Seats, TheOpponentChosenTakesTheOtherSide) {
  struct Case {
    Opponent chosen;
    bool awayLocal, awayComputer;
  };
  const Case cases[] = {
      {Opponent::Easy, false, true},
      {Opponent::Hard, false, true},
      {Opponent::TwoPlayers, true, false},
      {Opponent::Normal, false, true},
  };
  test::StartedGame started;
  Game& game = started.game;
  for (const Case& c : cases) {
    SCOPED_TRACE(OpponentName(c.chosen));
    game.ChooseOpponent(c.chosen);  // between matches: at once
    game.StartNewMatch();
    Side home = game.HomeSide(), away = Opposite(home);
    EXPECT_TRUE(game.SeatOf(home).TakesLocalInput());
    EXPECT_EQ(game.SeatOf(away).TakesLocalInput(), c.awayLocal);
    EXPECT_EQ(game.SeatOf(away).IsComputer(), c.awayComputer);
    EXPECT_EQ(game.match.rules().computerSide,
              c.awayComputer ? std::optional<Side>(away) : std::nullopt);
    game.match.Abandon();
  }
}

}  // namespace
}  // namespace kv
