// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The computer's hit played in the game: cue, strike, aiming lines.
#include <gtest/gtest.h>

#include "../game/form_fixture.h"
#include "util/math_util.h"

namespace kv {
namespace {

// The tests start from the same prepared turn: SetUp runs the game for three seconds, has AICalc
// list the hits of the side CheckBox1 selects and keeps the index AIFindBestHit picks. The order
// matters, because that index points into the list just made. Each test then drives one step
// through the form and checks the outcome.
struct HitExecution : ::testing::Test {
  test::Game game;
  TForm1& form = game.form;
  void SetUp() override {
    form.Button11Click();
    game.RunSeconds(3);
    form.desk.CountMenMoving();
    form.AICalc(form.state.CheckBox1);
    form.AIHitIndex = form.AIFindBestHit();
    ASSERT_GE(form.AIHitIndex, 0);
  }
  const THit1& Chosen() const { return form.AIHitList[form.AIHitIndex]; }
};

TEST_F(HitExecution, CueDrawsOneUnitBehindTheStriker) {
  THit1 h = Chosen();
  form.AIStartCueHit();
  EXPECT_EQ(form.state.TurnState, 3);
  // A step of -1 goes away from the target: a man at z = 5 facing one at z = -5 gives z = 6.
  Vec3 q = MoveTowards(h.ManPos, h.TargetPos, -1);
  EXPECT_NEAR(Distance(form.cue->Holder().Position(), q), 0, 1e-5);
  EXPECT_TRUE(form.cue->Moving);
}

TEST_F(HitExecution, StrikeIsHorizontalTowardsTheAimPoint) {
  // A copy, since the strike empties AIHitList and a reference would dangle.
  THit1 h = Chosen();
  SceneObject& side = form.state.CheckBox1 ? form.desk.Black() : form.desk.White();
  SceneObject& man = side.Child(h.ManIndex);
  form.Button6Click();
  Vec3 v = form.physics.LinearVelocity(*form.physics.BodyOf(man));
  EXPECT_NEAR(v.y, 0, 1e-4);
  // Height is dropped before comparing directions, as the strike has no vertical part.
  Vec3 want = h.AimPoint - h.ManPos;
  want.y = 0;
  EXPECT_NEAR(Dot(Normalize(v), Normalize(want)), 1, 1e-4);
  EXPECT_NEAR(Length(v), ComputeStrength(h).strength, 1e-2);  // no handicap at 8 v 8
  EXPECT_EQ(form.state.TurnState, 2);
  EXPECT_EQ(form.state.RoundHitCount, 1);
  EXPECT_EQ(form.state.LastStruckMan, &man);
  EXPECT_TRUE(form.AIHitList.empty());
}

TEST_F(HitExecution, BadStrikerIsReportedAndLeavesTheList) {
  // With eight men a side, index 12 names none of them.
  form.AIHitList[form.AIHitIndex].ManIndex = 12;
  form.AIMakeHit(form.state.CheckBox1);
  EXPECT_EQ(game.platform.Notices(), (std::vector<std::string>{"beep", "Error ! HitAI"}));
  EXPECT_FALSE(form.AIHitList.empty());
  EXPECT_EQ(form.state.TurnState, 2);
}

TEST_F(HitExecution, AimingLinesFollowTheCandidate) {
  const THit1& h = Chosen();
  form.UpDown2 = form.AIHitIndex;
  form.Edit2Change();
  SceneObject& l1 = form.scene.Get("GLLines1");
  EXPECT_TRUE(l1.visible);
  const auto& nodes = std::get<LinesShape>(l1.shape).nodes;
  ASSERT_EQ(nodes.size(), 6u);
  EXPECT_NEAR(Distance(nodes[0], h.ManPos), 10, 1e-4);
  EXPECT_EQ(nodes[3], h.AimPoint);
  EXPECT_EQ(nodes[5], h.BortPoint);
  EXPECT_FLOAT_EQ(l1.Position().y, 0.3f);
  EXPECT_EQ(std::get<LinesShape>(l1.Child(0).shape).nodes[0], BortSegments[h.BortIndex][0]);
  // An index of -1 selects no candidate, so the lines must hide.
  form.UpDown2 = -1;
  form.Edit2Change();
  EXPECT_FALSE(l1.visible);
}

}  // namespace
}  // namespace kv
