// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include <gtest/gtest.h>

#include "game_fixture.h"
#include "physics/physics_constants.h"
#include "presentation/floating_messages.h"
#include "presentation/ocean.h"

namespace kv {
namespace {

TEST(FrameTest, PhysicsStepsFollowTheFrameTime) {
  test::StartedGame g;
  struct Case {
    double dt;
    int steps;
  };
  for (Case c : {Case{0, 0}, Case{0.0025, 1}, Case{1.0 / 60, 7}, Case{0.1, 11}, Case{5, 11}}) {
    double before = g.game.physics.Time();
    g.game.AdvanceFrame(c.dt, 1);
    EXPECT_NEAR(g.game.physics.Time() - before, c.steps * physics::kStep, 1e-9) << c.dt;
  }
}

TEST(FrameTest, PauseFreezesWorldTurnsSeaAndFireButNotTheFrameCounter) {
  test::StartedGame g;
  g.game.places.candidateLines.visible = true;  // the frame rate is shown with them
  g.game.StartNewMatch();
  g.RunSeconds(1);  // the fires have particles
  g.game.state.paused = true;
  test::SetTurn(g.game.match, Turn::MenRolling);
  double t = g.game.physics.Time();
  std::string caption = g.platform.Caption();
  auto seaTime = [&] {
    return std::get<OceanShape>(g.game.scenery.ocean->RenderObject().shape).time;
  };
  auto flame = [&] { return g.game.scene.fires.at(0).particles.at(0).position; };
  double sea = seaTime();
  Vec3 fire = flame();
  g.RunSeconds(3);
  EXPECT_EQ(seaTime(), sea);
  EXPECT_EQ(flame(), fire);
  EXPECT_EQ(g.game.physics.Time(), t);
  EXPECT_EQ(test::TurnOf(g.game.match), Turn::MenRolling);
  EXPECT_EQ(g.platform.Caption(), caption);
  g.game.state.paused = false;
  g.RunFrames(1);
  // On from where it stood, not from the time spent paused.
  EXPECT_GT(seaTime(), sea);
  EXPECT_LT(seaTime(), sea + 2.5 * g.platform.FrameTime());
  EXPECT_NE(flame(), fire);
  g.RunSeconds(1.2);
  EXPECT_GT(g.game.physics.Time(), t);
  EXPECT_NE(g.platform.Caption(), caption);
}

// The title bar shows the frame rate only in the developer's view of the
// candidate lines.
TEST(FrameTest, TheCaptionShowsTheFrameRateOnlyWithTheCandidateLines) {
  test::StartedGame g;
  g.RunSeconds(1.2);
  EXPECT_EQ(g.platform.Caption(), "Kolvesh3D");
  g.game.places.candidateLines.visible = true;
  g.RunSeconds(1.2);
  EXPECT_TRUE(g.platform.Caption().starts_with("Kolvesh3D   [ FPS:")) << g.platform.Caption();
  g.game.places.candidateLines.visible = false;
  g.RunSeconds(1.2);
  EXPECT_EQ(g.platform.Caption(), "Kolvesh3D");
}

TEST(TurnLoopTest, TicksBeforeTheFirstMatchChangeNothing) {
  test::StartedGame g;
  g.RunSeconds(5);
  EXPECT_EQ(test::TurnOf(g.game.match), Turn::PersonToStrike);
  EXPECT_TRUE(g.game.match.over());
  EXPECT_EQ(g.game.desk.White().ChildCount(), 0u);
}

TEST(TurnLoopTest, NewMatchSetsUpAndHandsTheFirstHitToTheHuman) {
  test::StartedGame g;
  test::SetTurn(g.game.match, Turn::ComputerDrawing);
  g.game.match.SetLines(5, 1);
  g.game.StartNewMatch();
  const Match& m = g.game.match;
  EXPECT_EQ(test::TurnOf(m), Turn::PersonToStrike);
  EXPECT_FALSE(m.over());
  EXPECT_EQ(m.toMove(), g.game.HomeSide());
  EXPECT_EQ(m.whiteLine(), 1);
  EXPECT_EQ(m.roundHits(), 0);
  EXPECT_EQ(g.game.desk.Black().ChildCount(), 8u);
  EXPECT_EQ(g.game.messages->MessageCount(), 1);
  // The camera stands on the human's side.
  EXPECT_EQ(g.game.scene.camera.position.z < 0, g.game.HomeSide() == Side::Black);
}

TEST(TurnLoopTest, AQuietHitPassesTheTurnAndTheComputerPlaysItsHit) {
  test::StartedGame g;
  g.game.StartNewMatch();
  g.RunSeconds(3);  // the men drop and settle
  GameState& s = g.game.state;
  Match& m = g.game.match;
  test::SetTurn(m, Turn::MenRolling);  // a hit that moved nobody off the desk
  g.RunSeconds(1.0);                   // exactly one tick
  EXPECT_EQ(test::TurnOf(m), Turn::ComputerToStrike);
  EXPECT_NE(m.toMove(), g.game.HomeSide());
  ASSERT_TRUE(m.tally().lastJudged);
  EXPECT_TRUE(m.tally().lastJudged->ChangedNothing());
  g.RunSeconds(1.0);  // the search, then the cue draws back
  EXPECT_EQ(test::TurnOf(m), Turn::ComputerDrawing);
  EXPECT_TRUE(g.game.match.Drawing());
  EXPECT_FALSE(g.game.seats.computer.player.candidates.empty());
  g.RunSeconds(4.1);  // the draw and the wait end: the computer strikes
  EXPECT_EQ(m.roundHits(), 1);
  EXPECT_TRUE(g.game.seats.computer.player.candidates.empty());
  EXPECT_EQ(g.game.seats.computer.player.chosen, -1);
  ASSERT_NE(s.lastStruckMan, nullptr);
  EXPECT_EQ(s.lastStruckMan->Parent(),
            g.game.HomeSide() == Side::Black ? &g.game.desk.White() : &g.game.desk.Black());
  EXPECT_EQ(test::TurnOf(m), Turn::MenRolling);
}

TEST(TurnLoopTest, AfterTheMatchTheComputerTakesNoTurn) {
  test::StartedGame g;
  g.game.StartNewMatch();
  g.RunSeconds(3);
  g.game.match.SetOver(true);
  test::SetTurn(g.game.match, Turn::MenRolling);
  g.RunSeconds(1.0);
  EXPECT_FALSE((g.game.match.toMove() == g.game.HomeSide()));
  EXPECT_EQ(test::TurnOf(g.game.match), Turn::PersonToStrike);
  g.RunSeconds(3);
  EXPECT_EQ(test::TurnOf(g.game.match), Turn::PersonToStrike);
}

TEST(TurnLoopTest, AHitIsJudgedOnlyOnceTheMenRest) {
  test::StartedGame g;
  g.game.StartNewMatch();
  g.RunSeconds(3);
  SceneObject& m = g.game.desk.White().Child(3);
  g.game.physics.AddImpulse(*g.game.physics.BodyOf(m), {0, 0, -200}, m.WorldPosition());
  test::SetTurn(g.game.match, Turn::MenRolling);
  g.RunSeconds(1.5);
  EXPECT_EQ(test::TurnOf(g.game.match), Turn::MenRolling);
  double waited = 1.5;
  while (test::TurnOf(g.game.match) == Turn::MenRolling && waited < 60) {
    g.RunSeconds(0.5);
    waited += 0.5;
  }
  EXPECT_NE(test::TurnOf(g.game.match), Turn::MenRolling);
  EXPECT_LT(waited, 60);
  EXPECT_LT(g.game.desk.CountBlackOnDesk(), 8);
}

// A man judged at rest may creep off the desk afterwards with his side's last
// man. Nobody can strike then: the next tick judges the round, charges the
// loss once, and the side that was to strike keeps the turn.
TEST(TurnLoopTest, ASideEmptiedAfterItsHitWasJudgedLosesTheRound) {
  for (bool humanSideEmptied : {true, false}) {
    SCOPED_TRACE(humanSideEmptied);
    test::StartedGame g;
    Game& f = g.game;
    Match& m = f.match;
    f.StartNewMatch();
    g.RunSeconds(3);
    bool humanToMove = humanSideEmptied;  // the emptied side was to strike
    test::SetTurn(m, humanToMove ? Turn::PersonToStrike : Turn::ComputerToStrike);
    m.SetBefore(8, 8);  // as the last judgement left it
    bool blackEmptied = humanSideEmptied == (f.HomeSide() == Side::Black);
    SceneObject& side = blackEmptied ? f.desk.Black() : f.desk.White();
    for (size_t i = 0; i < side.ChildCount(); ++i) {
      side.Child(i).SetPosition({20, -1.3f, 2.5f * i - 9});
      f.physics.SyncBodyToObject(*f.physics.BodyOf(side.Child(i)));
    }
    int lostBefore = m.Lost(blackEmptied ? Side::Black : Side::White);
    g.RunSeconds(3);
    EXPECT_EQ(f.match.tally().rounds, 1);
    EXPECT_EQ(blackEmptied ? m.whiteLine() : m.blackLine(), 2);  // the other side won
    EXPECT_EQ(m.Lost(blackEmptied ? Side::Black : Side::White) - lostBefore, 8);
    EXPECT_EQ(f.desk.CountBlackOnDesk() + f.desk.CountWhiteOnDesk(), 16);
    EXPECT_EQ(m.toMove() == f.HomeSide(), humanToMove);
    // The computer's turn goes on to its cue; the human simply may strike.
    if (humanToMove)
      EXPECT_EQ(test::TurnOf(m), Turn::PersonToStrike);
    else
      EXPECT_NE(test::TurnOf(m), Turn::PersonToStrike);
  }
}

}  // namespace
}  // namespace kv
