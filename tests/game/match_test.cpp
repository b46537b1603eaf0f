// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The match's rules on their own: a laid-out desk and the physics world, no
// archive, no window, no messages or sounds.
#include "game/match.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/desk.h"
#include "physics/world.h"
#include "scene/scene.h"
#include "support/play_area.h"
#include "util/random.h"

namespace kv {
namespace {

struct MatchTest : ::testing::Test, test::PlayArea {
  Random random{7};
  Match match{desk, physics, random};

  // Black opens against the computer on white, unless a test says otherwise.
  void SetUp() override {
    match.StartMatch(Side::Black, {Side::White});
    match.TakeEvents();
  }
  // Puts the first n men of a side on the ground beside the desk.
  void KnockOff(Side side, int n) {
    SceneObject& group = side == Side::Black ? desk.Black() : desk.White();
    for (int i = 0; i < n; ++i) {
      group.Child(i).SetPosition({20, -1.3f, 2.0f * i});
      physics.SyncBodyToObject(*physics.BodyOf(group.Child(i)));
    }
  }
  // A hit by the striker, against the computer on the given side, that cost
  // each side so many men; the computer had kept the turn three times.
  void Hit(Side striker, Side computer, int blackLost, int whiteLost) {
    match.Arrange({Opposite(computer), striker, {computer}, 8, 8, 3});
    KnockOff(Side::Black, blackLost);
    KnockOff(Side::White, whiteLost);
    match.JudgeHit();
  }
  template <class E>
  std::vector<E> Events() {
    std::vector<E> found;
    for (const MatchEvent& e : match.TakeEvents())
      if (const E* x = std::get_if<E>(&e)) found.push_back(*x);
    return found;
  }
};

TEST_F(MatchTest, StartGivesTheOpeningSideTheTurnAndSetsUpLineOne) {
  match.SetLines(5, 3);
  match.StartMatch(Side::White, {Side::Black});
  EXPECT_EQ(match.phase(), Phase::ToStrike);
  EXPECT_FALSE(match.over());
  EXPECT_EQ(match.toMove(), Side::White);
  EXPECT_EQ(match.whiteLine(), 1);
  EXPECT_EQ(match.roundHits(), 0);
  EXPECT_EQ(match.rules().computerSide, Side::Black);
  auto events = match.TakeEvents();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(std::get<event::MatchStarted>(events[0]).opening, Side::White);
  EXPECT_TRUE(std::holds_alternative<event::RoundSetUp>(events[1]));
  EXPECT_EQ(desk.CountWhiteOnDesk() + desk.CountBlackOnDesk(), 16);
}

TEST_F(MatchTest, HitOutcomes) {
  struct Case {
    Side striker, computer;
    int blackLost, whiteLost;
    int taken, lost;
    Side toMove;
    int computerSeries;  // from a series of 3
  };
  const Side B = Side::Black, W = Side::White;
  const Case cases[] = {
      {B, W, 0, 0, 0, 0, W, 0},  // nothing changed: the turn passes
      {B, W, 0, 2, 2, 0, B, 0},  // took men: strikes again
      {B, W, 1, 1, 1, 1, W, 0},  // lost one of his own
      {W, B, 2, 0, 2, 0, W, 0}, {W, B, 0, 1, 0, 1, B, 0}, {B, B, 0, 0, 0, 0, W, 0},
      {B, B, 0, 1, 1, 0, B, 4},  // the computer keeps the turn and its series
      {B, B, 1, 1, 1, 1, W, 0}, {W, W, 1, 0, 1, 0, W, 4}, {W, W, 2, 1, 2, 1, B, 0},
  };
  for (const Case& c : cases) {
    match.SetUpRound(1, 1);
    Hit(c.striker, c.computer, c.blackLost, c.whiteLost);
    auto judged = Events<event::HitJudged>();
    ASSERT_EQ(judged.size(), 1u);
    EXPECT_EQ(judged[0].striker, c.striker);
    EXPECT_EQ(judged[0].taken, c.taken);
    EXPECT_EQ(judged[0].lost, c.lost);
    EXPECT_EQ(match.toMove(), c.toMove);
    EXPECT_EQ(match.Series(c.computer), c.computerSeries);
  }
}

TEST_F(MatchTest, TurnChangesAreToldAndTotalsCharged) {
  match.SetUpRound(1, 1);
  match.TakeEvents();
  Hit(Side::Black, Side::White, 1, 1);
  auto changed = Events<event::TurnChanged>();
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed[0].toMove, Side::White);
  EXPECT_EQ(match.score().whiteLost, 1);
  EXPECT_EQ(match.score().blackLost, 1);
  // Taking men without losing one: the same side strikes again, nothing told.
  match.SetUpRound(1, 1);
  Hit(Side::Black, Side::White, 0, 2);
  EXPECT_TRUE(Events<event::TurnChanged>().empty());
  // A man back on the desk lowers his side's total.
  match.SetUpRound(1, 1);
  match.SetBefore(6, 8);
  match.JudgeHit();
  EXPECT_EQ(match.score().whiteLost, 1);
}

TEST_F(MatchTest, LinesMoveAndTheMatchIsWonFromLineSeven) {
  struct Case {
    int white, black;
    bool whiteWins;
    int newWhite, newBlack;
    bool matchWon;
  };
  const Case cases[] = {
      {1, 1, true, 2, 1, false},  {3, 1, false, 3, 2, false}, {6, 2, true, 7, 1, false},
      {4, 4, false, 3, 5, false}, {7, 1, true, 7, 1, true},   {1, 7, false, 1, 7, true},
  };
  for (const Case& c : cases) {
    match.StartMatch(Side::Black, {Side::White});
    match.SetUpRound(c.white, c.black);
    match.TakeEvents();
    Hit(Side::White, Side::White, c.whiteWins ? 8 : 0, c.whiteWins ? 0 : 8);
    EXPECT_EQ(match.whiteLine(), c.newWhite) << c.white << "/" << c.black;
    EXPECT_EQ(match.blackLine(), c.newBlack) << c.white << "/" << c.black;
    EXPECT_EQ(match.over(), c.matchWon);
    auto events = match.TakeEvents();
    auto won = std::find_if(events.begin(), events.end(), [](const MatchEvent& e) {
      return std::holds_alternative<event::RoundWon>(e);
    });
    ASSERT_NE(won, events.end());
    EXPECT_EQ(std::get<event::RoundWon>(*won).winner, c.whiteWins ? Side::White : Side::Black);
    // The match is won, or the men are set up again on the new lines.
    ASSERT_NE(won + 1, events.end());
    if (c.matchWon) {
      EXPECT_TRUE(std::holds_alternative<event::MatchWon>(won[1]));
      EXPECT_EQ(desk.CountWhiteOnDesk() + desk.CountBlackOnDesk(), 8);  // left as they lie
    } else {
      EXPECT_EQ(std::get<event::RoundSetUp>(won[1]).whiteLine, c.newWhite);
      EXPECT_FLOAT_EQ(desk.White().Child(0).Position().z, (4.5f - c.newWhite) * 2.2f);
      EXPECT_EQ(match.roundHits(), 0);
    }
  }
}

TEST_F(MatchTest, ASideOneRoundFromTheMatchGivesTheFirstHitAway) {
  match.SetLines(6, 2);
  match.SetUpRound(6, 2);
  Hit(Side::White, Side::White, 8, 0);  // white, the computer, stands on 7 now
  EXPECT_EQ(match.whiteLine(), 7);
  EXPECT_EQ(match.toMove(), Side::Black);
}

TEST_F(MatchTest, DrawSetsUpOnTheSameLines) {
  match.SetLines(3, 2);
  match.SetUpRound(3, 2);
  Hit(Side::White, Side::Black, 8, 8);
  EXPECT_EQ(Events<event::RoundDrawn>().size(), 1u);
  EXPECT_EQ(match.whiteLine(), 3);
  EXPECT_EQ(match.blackLine(), 2);
  EXPECT_EQ(desk.CountBlackOnDesk(), 8);
  EXPECT_EQ(match.tally().draws, 1);
}

TEST_F(MatchTest, TheComputerIsHumbledOncePerMatch) {
  match.SetScore({99, 0});  // the computer plays white
  Hit(Side::Black, Side::White, 0, 2);
  EXPECT_EQ(Events<event::ComputerHumbled>().size(), 1u);
  match.SetUpRound(1, 1);
  Hit(Side::Black, Side::White, 0, 1);
  EXPECT_TRUE(Events<event::ComputerHumbled>().empty());
  match.StartMatch(Side::Black, {Side::White});
  match.SetScore({99, 0});
  match.SetUpRound(1, 1);
  Hit(Side::Black, Side::White, 0, 2);
  EXPECT_EQ(Events<event::ComputerHumbled>().size(), 1u);
}

TEST_F(MatchTest, StrikeCountsTheDeskAndTheTickJudgesOnceAtRest) {
  match.Arrange({Side::White, Side::White, {Side::Black}, 8, 8, 0});
  for (int i = 0; i < 400; ++i) physics.StepWorld(0.0025f);  // the men settle
  desk.CountMenMoving();
  SceneObject& man = desk.White().Child(3);
  KnockOff(Side::Black, 1);  // lost before the hit: not charged to it
  match.Strike({{Side::White, 3}, {0, 0, -5}, man.Position(), 1});
  EXPECT_EQ(match.phase(), Phase::Rolling);
  EXPECT_EQ(match.roundHits(), 1);
  EXPECT_EQ(match.blackBefore(), 7);
  auto struck = Events<event::HitStruck>();
  ASSERT_EQ(struck.size(), 1u);
  EXPECT_EQ(struck[0].man, (ManId{Side::White, 3}));
  EXPECT_LT(physics.LinearVelocity(*physics.BodyOf(man)).z, -4);
  // Still rolling: no judgement yet.
  physics.StepWorld(0.0025f);
  EXPECT_FALSE(match.JudgeAtRest());
  EXPECT_EQ(match.phase(), Phase::Rolling);
  for (int i = 0; i < 4000 && match.phase() == Phase::Rolling; ++i) {
    for (int k = 0; k < 400; ++k) physics.StepWorld(0.0025f);
    match.JudgeAtRest();
  }
  EXPECT_EQ(Events<event::HitJudged>().size(), 1u);
  EXPECT_EQ(match.score().blackLost, 7 - desk.CountBlackOnDesk());
}

TEST_F(MatchTest, TheComputerIsAskedToChooseWhenItsTurnComesAtRest) {
  match.Arrange({Side::White, Side::Black, {Side::Black}, 8, 8, 0});
  for (int i = 0; i < 400; ++i) physics.StepWorld(0.0025f);
  match.SetPhase(Phase::Rolling);
  desk.CountMenMoving();
  EXPECT_FALSE(match.JudgeAtRest());  // judged: nothing changed, white moves now
  EXPECT_EQ(match.phase(), Phase::ToStrike);
  EXPECT_EQ(TurnCode(match.state()), 0);
  auto offered = Events<event::TurnToStrike>();
  ASSERT_EQ(offered.size(), 1u);
  EXPECT_EQ(offered[0].side, Side::White);
  match.SetToMove(Side::Black);
  EXPECT_EQ(TurnCode(match.state()), 4);
  EXPECT_TRUE(match.JudgeAtRest());
  // Nothing to strike: the turn is the other side's, and its hit is judged as its own.
  match.PassTurn(Side::Black);
  EXPECT_EQ(match.toMove(), Side::White);
  EXPECT_EQ(TurnCode(match.state()), 0);
  match.SetPhase(Phase::Rolling);
  match.JudgeHit();
  auto judged = Events<event::HitJudged>();
  ASSERT_EQ(judged.size(), 1u);
  EXPECT_EQ(judged[0].striker, Side::White);
  EXPECT_EQ(match.toMove(), Side::Black);
}

// Two people: the same rules pass the turn between the colours, but every
// turn is a person's to strike and nobody is humbled.
TEST_F(MatchTest, TwoPlayersTakeEveryTurnAsPersons) {
  match.Arrange({Side::White, Side::White, {}, 8, 8, 0});
  for (int i = 0; i < 400; ++i) physics.StepWorld(0.0025f);
  match.SetPhase(Phase::Rolling);
  desk.CountMenMoving();
  EXPECT_FALSE(match.JudgeAtRest());  // judged: nothing changed, so red is to play
  EXPECT_EQ(match.toMove(), Side::Black);
  EXPECT_EQ(TurnCode(match.state()), 0);
  auto changed = Events<event::TurnChanged>();
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed[0].toMove, Side::Black);
  EXPECT_FALSE(match.JudgeAtRest());  // never the computer's choice
  match.SetScore({99, 0});
  match.Arrange({Side::White, Side::Black, {}, 8, 8, 0});
  KnockOff(Side::White, 2);
  match.JudgeHit();
  EXPECT_TRUE(Events<event::ComputerHumbled>().empty());
  EXPECT_EQ(match.score().whiteLost, 101);
}

TEST_F(MatchTest, ALastManLeavingAfterTheJudgementEndsTheRoundLate) {
  // The computer (white) struck and took men; the last black man slid off later.
  match.Arrange({Side::Black, Side::White, {Side::White}, 8, 1, 0});
  KnockOff(Side::Black, 8);
  desk.CountMenMoving();
  EXPECT_FALSE(match.JudgeAtRest());
  EXPECT_EQ(match.score().blackLost, 1);
  EXPECT_EQ(match.whiteLine(), 2);
  EXPECT_EQ(match.toMove(), Side::White);  // whoever was to strike keeps the turn
  EXPECT_TRUE(match.state().ComputerToStrike());
  EXPECT_TRUE(Events<event::HitJudged>().empty());
}

TEST_F(MatchTest, APersonsDrawHeldTooLongIsDroppedOnce) {
  match.BeginDraw();
  EXPECT_EQ(TurnCode(match.state()), 1);
  EXPECT_FLOAT_EQ(match.DrawnFraction(), 0);
  double t = 0, droppedAt = -1;
  int dropped = 0;
  for (int frame = 1; t < 6; ++frame) {
    t += 0.016;
    match.AdvanceDraw(0.016);
    if (frame == 94) {
      EXPECT_NEAR(match.DrawnFraction(), 0.5, 0.01);  // 1.504 s in
    }
    if (!Events<event::DrawDropped>().empty()) {
      ++dropped;
      droppedAt = t;
    }
  }
  EXPECT_EQ(dropped, 1);
  EXPECT_NEAR(droppedAt, 4.0, 0.017);
  EXPECT_FALSE(match.Drawing());
  EXPECT_EQ(match.phase(), Phase::ToStrike);
}

TEST_F(MatchTest, TheComputerStrikesWhenItsDrawIsOver) {
  for (int i = 0; i < 400; ++i) physics.StepWorld(0.0025f);
  SceneObject& man = desk.White().Child(2);
  Vec3 from = man.Position() + Vec3{0, 0, 1};
  match.SetToMove(Side::White);
  match.BeginPlannedDraw({{Side::White, 2}, from, 30, 0.7f, true});
  EXPECT_EQ(TurnCode(match.state()), 3);
  for (int i = 0; i < 240; ++i) match.AdvanceDraw(1.0 / 60);  // 4 s: the hold is not over yet
  EXPECT_TRUE(match.Drawing());
  match.AdvanceDraw(1.0 / 60);
  EXPECT_FALSE(match.Drawing());
  EXPECT_EQ(match.phase(), Phase::Rolling);
  auto struck = Events<event::HitStruck>();
  ASSERT_EQ(struck.size(), 1u);
  EXPECT_EQ(struck[0].man, (ManId{Side::White, 2}));
  EXPECT_TRUE(struck[0].weakened);
  Vec3 v = physics.LinearVelocity(*physics.BodyOf(man));
  EXPECT_NEAR(v.z, -30, 0.5);  // away from the point, horizontally
  EXPECT_NEAR(v.y, 0, 1e-3);
}

TEST_F(MatchTest, SettingTheMenUpEndsADraw) {
  match.BeginDraw();
  match.SetUpRound(2, 1);
  EXPECT_FALSE(match.Drawing());
}

// A machine that only follows the match (over the network) rebuilds its
// state from the events alone: rounds won and drawn, turns passed, men lost.
TEST_F(MatchTest, TheEventsAloneRebuildTheState) {
  MatchState followed;
  auto follow = [&] {
    for (const MatchEvent& e : match.TakeEvents()) Apply(followed, e);
  };
  match.StartMatch(Side::White, {});
  follow();
  const Side W = Side::White, B = Side::Black;
  struct Step {
    Side striker;
    int blackLost, whiteLost;
  };
  // White takes two, loses one; black changes nothing; white wins the round;
  // both sides lose all: a draw.
  for (Step s : {Step{W, 2, 1}, Step{B, 0, 0}, Step{W, 8, 0}, Step{B, 8, 8}}) {
    match.SetToMove(s.striker);
    followed.toMove = s.striker;  // as a turn's event would have told
    match.SetBefore(desk.CountWhiteOnDesk(), desk.CountBlackOnDesk());
    match.SetPhase(Phase::Rolling);
    followed.phase = Phase::Rolling;
    KnockOff(Side::Black, s.blackLost);
    KnockOff(Side::White, s.whiteLost);
    match.JudgeHit();
    follow();
    EXPECT_EQ(followed.score, match.score());
    EXPECT_EQ(followed.whiteLine, match.whiteLine());
    EXPECT_EQ(followed.blackLine, match.blackLine());
    EXPECT_EQ(followed.toMove, match.toMove());
    EXPECT_EQ(followed.series, match.state().series);
  }
  EXPECT_EQ(followed.whiteLine, 2);
  EXPECT_EQ(match.tally().draws, 1);
}

}  // namespace
}  // namespace kv
