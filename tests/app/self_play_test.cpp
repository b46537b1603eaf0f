// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Self-play's stall rules, on a game whose turn never moves on.
#include "app/self_play.h"

#include <gtest/gtest.h>

#include <sstream>

#include "game_fixture.h"

namespace kv {
namespace {

TEST(SelfPlay, AStalledMatchIsPlayedAgainOnlyAFewTimesThenTheRunEnds) {
  test::StartedGame g;
  std::ostringstream out;
  SelfPlay self(g.game, 5, out);
  // Three idle limits of frames, and some to spare.
  const long long bound = static_cast<long long>(4 * SelfPlay::kIdleSeconds * 60);
  long long frames = 0;
  bool more = true;
  for (; more && frames < bound; ++frames) {
    g.RunFrames(1);
    test::SetTurn(g.game.match, Turn::ComputerDrawing);  // with no draw running, it never ends
    more = self.AfterFrame();
  }
  EXPECT_FALSE(more) << out.str();
  EXPECT_EQ(self.Stalls(), SelfPlay::kStalledMatchesInARow);
  EXPECT_NE(out.str().find("self-play gives up: 3 matches in a row stalled"), std::string::npos)
      << out.str();
  EXPECT_NE(out.str().find("match 3 of 5"), std::string::npos);
  EXPECT_EQ(out.str().find("match 4 of 5"), std::string::npos);
  EXPECT_FALSE(self.AfterFrame());  // and stays over
}

}  // namespace
}  // namespace kv
