// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include <gtest/gtest.h>

#include "form_fixture.h"
#include "physics/physics_constants.h"

namespace kv {
namespace {

TEST(FrameTest, PhysicsStepsFollowTheFrameTime) {
  test::Game g;
  struct Case {
    double dt;
    int steps;
  };
  for (Case c : {Case{0, 0}, Case{0.0025, 1}, Case{1.0 / 60, 7}, Case{0.1, 11}, Case{5, 11}}) {
    double before = g.form.physics.Time();
    g.form.GLCadencer1Progress(c.dt, 1);
    EXPECT_NEAR(g.form.physics.Time() - before, c.steps * physics::kStep, 1e-9) << c.dt;
  }
}

TEST(FrameTest, PauseFreezesWorldAndTurnsButNotTheFrameCounter) {
  test::Game g;
  g.form.Button11Click();
  g.form.state.GamePaused = true;
  g.form.state.TurnState = 2;
  double t = g.form.physics.Time();
  std::string caption = g.platform.Caption();
  g.RunSeconds(3);
  EXPECT_EQ(g.form.physics.Time(), t);
  EXPECT_EQ(g.form.state.TurnState, 2);
  EXPECT_EQ(g.platform.Caption(), caption);
  g.form.state.GamePaused = false;
  g.RunSeconds(1.2);
  EXPECT_GT(g.form.physics.Time(), t);
  EXPECT_NE(g.platform.Caption(), caption);
}

TEST(TurnLoopTest, TicksBeforeTheFirstMatchChangeNothing) {
  test::Game g;
  g.RunSeconds(5);
  EXPECT_EQ(g.form.state.TurnState, 0);
  EXPECT_TRUE(g.form.state.MatchOver);
  EXPECT_EQ(g.form.desk.White().ChildCount(), 0u);
}

TEST(TurnLoopTest, NewMatchSetsUpAndHandsTheFirstHitToTheHuman) {
  test::Game g;
  g.form.state.TurnState = 3;
  g.form.state.WhiteLine = 5;
  g.form.state.RoundHitCount = 9;
  g.form.Button11Click();
  const GameState& s = g.form.state;
  EXPECT_EQ(s.TurnState, 0);
  EXPECT_FALSE(s.MatchOver);
  EXPECT_TRUE(s.HumanToMove);
  EXPECT_EQ(s.WhiteLine, 1);
  EXPECT_EQ(s.RoundHitCount, 0);
  EXPECT_EQ(s.CheckBox1, !s.HumanIsBlack);
  EXPECT_EQ(g.form.desk.Black().ChildCount(), 8u);
  EXPECT_EQ(g.form.messages->MessageCount(), 1);
  // The camera stands on the human's side.
  EXPECT_EQ(g.form.scene.camera.position.z < 0, s.HumanIsBlack);
}

TEST(TurnLoopTest, AQuietHitPassesTheTurnAndTheComputerPlaysItsHit) {
  test::Game g;
  g.form.Button11Click();
  g.RunSeconds(3);  // the men drop and settle
  GameState& s = g.form.state;
  s.TurnState = 2;    // a hit that moved nobody off the desk
  g.RunSeconds(1.0);  // exactly one tick
  EXPECT_EQ(s.TurnState, 4);
  EXPECT_FALSE(s.HumanToMove);
  EXPECT_EQ(g.form.tally.lastOutcome, 1);
  g.RunSeconds(1.0);  // the search, then the cue draws back
  EXPECT_EQ(s.TurnState, 3);
  EXPECT_TRUE(g.form.cue->Moving);
  EXPECT_FALSE(g.form.AIHitList.empty());
  g.RunSeconds(4.1);  // the draw and the wait end: the computer strikes
  EXPECT_EQ(s.RoundHitCount, 1);
  EXPECT_TRUE(g.form.AIHitList.empty());
  EXPECT_EQ(g.form.AIHitIndex, -1);
  ASSERT_NE(s.LastStruckMan, nullptr);
  EXPECT_EQ(s.LastStruckMan->Parent(),
            s.HumanIsBlack ? &g.form.desk.White() : &g.form.desk.Black());
  EXPECT_EQ(s.TurnState, 2);
}

TEST(TurnLoopTest, AfterTheMatchTheComputerTakesNoTurn) {
  test::Game g;
  g.form.Button11Click();
  g.RunSeconds(3);
  g.form.state.MatchOver = true;
  g.form.state.TurnState = 2;
  g.RunSeconds(1.0);
  EXPECT_FALSE(g.form.state.HumanToMove);
  EXPECT_EQ(g.form.state.TurnState, 0);
  g.RunSeconds(3);
  EXPECT_EQ(g.form.state.TurnState, 0);
}

TEST(TurnLoopTest, AHitIsJudgedOnlyOnceTheMenRest) {
  test::Game g;
  g.form.Button11Click();
  g.RunSeconds(3);
  SceneObject& m = g.form.desk.White().Child(3);
  g.form.physics.AddImpulse(*g.form.physics.BodyOf(m), {0, 0, -200}, m.WorldPosition());
  g.form.state.TurnState = 2;
  g.RunSeconds(1.5);
  EXPECT_EQ(g.form.state.TurnState, 2);
  double waited = 1.5;
  while (g.form.state.TurnState == 2 && waited < 60) {
    g.RunSeconds(0.5);
    waited += 0.5;
  }
  EXPECT_NE(g.form.state.TurnState, 2);
  EXPECT_LT(waited, 60);
  EXPECT_LT(g.form.desk.CountBlackManInDesk(), 8);
}

// A man judged at rest may creep off the desk afterwards with his side's last
// man. Nobody can strike then: the next tick judges the round, charges the
// loss once, and the side that was to strike keeps the turn.
TEST(TurnLoopTest, ASideEmptiedAfterItsHitWasJudgedLosesTheRound) {
  for (bool humanSideEmptied : {true, false}) {
    SCOPED_TRACE(humanSideEmptied);
    test::Game g;
    TForm1& f = g.form;
    GameState& s = f.state;
    f.Button11Click();
    g.RunSeconds(3);
    bool humanToMove = humanSideEmptied;  // the emptied side was to strike
    s.HumanToMove = humanToMove;
    s.TurnState = humanToMove ? 0 : 4;
    f.RecountAfterJudgement();  // as the last judgement left it: 8 and 8
    bool blackEmptied = humanSideEmptied == s.HumanIsBlack;
    SceneObject& side = blackEmptied ? f.desk.Black() : f.desk.White();
    for (size_t i = 0; i < side.ChildCount(); ++i) {
      side.Child(i).SetPosition({20, -1.3f, 2.5f * i - 9});
      f.physics.SyncBodyToObject(*f.physics.BodyOf(side.Child(i)));
    }
    int lostBefore = blackEmptied ? s.BlackMansAllCount : s.WhiteMansAllCount;
    g.RunSeconds(3);
    EXPECT_EQ(f.tally.rounds, 1);
    EXPECT_EQ(blackEmptied ? s.WhiteLine : s.BlackLine, 2);  // the other side won
    EXPECT_EQ((blackEmptied ? s.BlackMansAllCount : s.WhiteMansAllCount) - lostBefore, 8);
    EXPECT_EQ(f.desk.CountBlackManInDesk() + f.desk.CountWhiteManInDesk(), 16);
    EXPECT_EQ(s.HumanToMove, humanToMove);
    // The computer's turn goes on to its cue; the human simply may strike.
    if (humanToMove)
      EXPECT_EQ(s.TurnState, 0);
    else
      EXPECT_NE(s.TurnState, 0);
  }
}

}  // namespace
}  // namespace kv
