// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The computer's hit played in the game: cue, strike, aiming lines.
#include <gtest/gtest.h>

#include "game_fixture.h"
#include "util/math_util.h"

namespace kv {
namespace {

struct ComputerHit : ::testing::Test {
  test::StartedGame game;
  Game& form = game.form;
  void SetUp() override {
    form.StartNewMatch();
    game.RunSeconds(3);
    form.desk.CountMenMoving();
    form.computer.ListHits(form.desk, form.match.computerSide());
    ASSERT_GE(form.computer.Choose(form.match.roundHits(), form.random), 0);
  }
  const CandidateHit& Chosen() const { return form.computer.candidates[form.computer.chosen]; }
};

TEST_F(ComputerHit, CueDrawsOneUnitBehindTheStriker) {
  CandidateHit h = Chosen();
  form.StartComputerDraw();
  EXPECT_EQ(form.match.turn(), Turn::ComputerDrawing);
  Vec3 q = MoveTowards(h.ManPos, h.TargetPos, -1);
  EXPECT_NEAR(Distance(form.cue->Holder().Position(), q), 0, 1e-5);
  EXPECT_TRUE(form.match.Drawing());
}

TEST_F(ComputerHit, StrikeIsHorizontalTowardsTheAimPoint) {
  CandidateHit h = Chosen();
  SceneObject& side =
      form.match.computerSide() == Side::Black ? form.desk.Black() : form.desk.White();
  SceneObject& man = side.Child(h.ManIndex);
  form.StartComputerDraw();
  form.match.AdvanceDraw(5);  // the draw and its hold are over
  form.ApplyMatchEvents();
  Vec3 v = form.physics.LinearVelocity(*form.physics.BodyOf(man));
  EXPECT_NEAR(v.y, 0, 1e-4);
  Vec3 want = h.AimPoint - h.ManPos;
  want.y = 0;
  EXPECT_NEAR(Dot(Normalize(v), Normalize(want)), 1, 1e-4);
  EXPECT_NEAR(Length(v), ComputeStrength(h).strength, 1e-2);  // no handicap at 8 v 8
  EXPECT_EQ(form.match.turn(), Turn::MenRolling);
  EXPECT_EQ(form.match.roundHits(), 1);
  EXPECT_EQ(form.state.LastStruckMan, &man);
  EXPECT_TRUE(form.computer.candidates.empty());
  EXPECT_FLOAT_EQ(form.cue->ModelOffset(), -2.0f);  // the cue back at rest
}

TEST_F(ComputerHit, BadStrikerIsReportedAndTheTurnPasses) {
  form.computer.candidates[form.computer.chosen].ManIndex = 12;
  form.StartComputerDraw();
  EXPECT_EQ(game.platform.Notices(), (std::vector<std::string>{"beep", "Error ! HitAI"}));
  EXPECT_FALSE(form.match.Drawing());
  EXPECT_EQ(form.match.turn(), Turn::PersonToStrike);
}

TEST_F(ComputerHit, AimingLinesFollowTheCandidate) {
  const CandidateHit& h = Chosen();
  form.shownCandidate = form.computer.chosen;
  form.ShowCandidateLines();
  SceneObject& l1 = form.scene.Get("GLLines1");
  EXPECT_TRUE(l1.visible);
  const auto& nodes = std::get<LinesShape>(l1.shape).nodes;
  ASSERT_EQ(nodes.size(), 6u);
  EXPECT_NEAR(Distance(nodes[0], h.ManPos), 10, 1e-4);
  EXPECT_EQ(nodes[3], h.AimPoint);
  EXPECT_EQ(nodes[5], h.EdgePoint);
  EXPECT_FLOAT_EQ(l1.Position().y, 0.3f);
  EXPECT_EQ(std::get<LinesShape>(l1.Child(0).shape).nodes[0], DeskEdges[h.EdgeIndex][0]);
  form.shownCandidate = -1;
  form.ShowCandidateLines();
  EXPECT_FALSE(l1.visible);
}

}  // namespace
}  // namespace kv
