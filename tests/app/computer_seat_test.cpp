// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The computer's hit played in the game: cue, strike, aiming lines.
#include <gtest/gtest.h>

#include <algorithm>

#include "ai/hit_strength.h"
#include "game/hard_planner.h"
#include "game_fixture.h"
#include "presentation/cue.h"
#include "util/math_util.h"
#include "util/translate.h"

namespace kv {
namespace {

struct ComputerHit : ::testing::Test {
  test::StartedGame started;
  Game& game = started.game;
  void SetUp() override {
    game.StartNewMatch();
    started.RunSeconds(3);
    game.desk.CountMenMoving();
    game.seats.computer.player.ListHits(game.desk, Opposite(game.HomeSide()));
    ASSERT_GE(game.seats.computer.player.Choose(game.match.roundHits(), game.random), 0);
  }
  const CandidateHit& Chosen() const {
    return game.seats.computer.player.candidates[game.seats.computer.player.chosen];
  }
};

TEST_F(ComputerHit, CueDrawsOneUnitBehindTheStriker) {
  CandidateHit h = Chosen();
  game.seats.computer.StartDraw();
  EXPECT_EQ(test::TurnOf(game.match), Turn::ComputerDrawing);
  Vec3 q = MoveTowards(h.manPos, h.targetPos, -1);
  EXPECT_NEAR(Distance(game.cue->Holder().Position(), q), 0, 1e-5);
  EXPECT_TRUE(game.match.Drawing());
}

TEST_F(ComputerHit, StrikeIsHorizontalTowardsTheAimPoint) {
  CandidateHit h = Chosen();
  SceneObject& side =
      Opposite(game.HomeSide()) == Side::Black ? game.desk.Black() : game.desk.White();
  SceneObject& man = side.Child(h.manIndex);
  game.seats.computer.StartDraw();
  game.match.AdvanceDraw(5);  // the draw and its hold are over
  game.ApplyMatchEvents();
  Vec3 v = game.physics.LinearVelocity(*game.physics.BodyOf(man));
  EXPECT_NEAR(v.y, 0, 1e-4);
  Vec3 want = h.aimPoint - h.manPos;
  want.y = 0;
  EXPECT_NEAR(Dot(Normalize(v), Normalize(want)), 1, 1e-4);
  EXPECT_NEAR(Length(v), ComputeStrength(h).strength, 1e-2);  // no handicap at 8 v 8
  EXPECT_EQ(test::TurnOf(game.match), Turn::MenRolling);
  EXPECT_EQ(game.match.roundHits(), 1);
  EXPECT_EQ(game.state.lastStruckMan, &man);
  EXPECT_TRUE(game.seats.computer.player.candidates.empty());
  EXPECT_FLOAT_EQ(game.cue->ModelOffset(), -2.0f);  // the cue back at rest
}

TEST_F(ComputerHit, BadStrikerIsReportedAndTheTurnPasses) {
  game.seats.computer.player.candidates[game.seats.computer.player.chosen].manIndex = 12;
  game.seats.computer.StartDraw();
  EXPECT_EQ(started.platform.Notices(), (std::vector<std::string>{"beep", "Ошибка ! HitAI"}));
  EXPECT_FALSE(game.match.Drawing());
  EXPECT_EQ(test::TurnOf(game.match), Turn::PersonToStrike);
}

TEST_F(ComputerHit, AimingLinesFollowTheCandidate) {
  const CandidateHit& h = Chosen();
  game.seats.computer.shownCandidate = game.seats.computer.player.chosen;
  game.seats.computer.ShowCandidateLines();
  SceneObject& l1 = game.scene.Get("CandidateLine");
  EXPECT_TRUE(l1.visible);
  const auto& nodes = std::get<LinesShape>(l1.shape).nodes;
  ASSERT_EQ(nodes.size(), 6u);
  EXPECT_NEAR(Distance(nodes[0], h.manPos), 10, 1e-4);
  EXPECT_EQ(nodes[3], h.aimPoint);
  EXPECT_EQ(nodes[5], h.edgePoint);
  EXPECT_FLOAT_EQ(l1.Position().y, 0.3f);
  EXPECT_EQ(std::get<LinesShape>(l1.Child(0).shape).nodes[0], DeskEdges[h.edgeIndex][0]);
  game.seats.computer.shownCandidate = -1;
  game.seats.computer.ShowCandidateLines();
  EXPECT_FALSE(l1.visible);
}

TEST(HardComputer, PlansWhileTheFramesRunAndStrikesFromTheSecondTick) {
  test::StartedGame started;
  Game& game = started.game;
  game.StartNewMatch();
  game.seats.computer.level =
      Level::Hard;  // after the match's start, which takes the chosen opponent's
  started.RunSeconds(3);
  test::SetTurn(game.match, Turn::ComputerToStrike);
  game.desk.CountMenMoving();
  ComputerPlayer mirror;
  mirror.ListHits(game.desk, Opposite(game.HomeSide()));
  HardPlan expected = PlanHardHit(
      MakePlanRequest(game.physics, game.desk, Opposite(game.HomeSide()), mirror.candidates, 1), 1);
  ASSERT_GE(expected.candidate, 0);

  game.TurnTimerTick();
  EXPECT_TRUE(game.seats.computer.Thinking());
  const std::vector<std::string> status = game.StatusText();
  EXPECT_NE(std::find(status.begin(), status.end(), ShownText("Computer is thinking")),
            status.end());
  double t = game.SceneTime();
  for (int frame = 0; frame < 30; ++frame) game.AdvanceFrame(1.0 / 60, t += 1.0 / 60);
  game.TurnTimerTick();
  game.seats.computer.TakePlanWhenMade();
  EXPECT_TRUE(game.seats.computer.Thinking());
  EXPECT_EQ(test::TurnOf(game.match), Turn::ComputerToStrike);

  game.TurnTimerTick();
  game.seats.computer.TakePlanWhenMade();
  EXPECT_FALSE(game.seats.computer.Thinking());
  ASSERT_EQ(test::TurnOf(game.match), Turn::ComputerDrawing);
  EXPECT_EQ(game.seats.computer.player.chosen, expected.candidate);
  const CandidateHit h = game.seats.computer.player.candidates[expected.candidate];
  SceneObject& man =
      (Opposite(game.HomeSide()) == Side::Black ? game.desk.Black() : game.desk.White())
          .Child(h.manIndex);
  game.match.AdvanceDraw(5);
  game.ApplyMatchEvents();
  EXPECT_EQ(test::TurnOf(game.match), Turn::MenRolling);
  EXPECT_NEAR(Length(game.physics.LinearVelocity(*game.physics.BodyOf(man))),
              ComputeStrength(h).strength * expected.strengthFactor, 1e-2);
}

}  // namespace
}  // namespace kv
