// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The match's rules on their own: a laid-out desk and the physics world, no
// archive, no window, no messages or sounds.
#include "game/match.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/desk.h"
#include "game/play_area_layout.h"
#include "physics/world.h"
#include "scene/scene.h"
#include "util/random.h"

namespace kv {
namespace {

struct MatchTest : ::testing::Test {
  Scene scene;
  PhysicsWorld physics;
  Desk desk{Laid(), physics};
  Random random{7};
  Match match{desk, physics, random};

  Scene& Laid() {
    BuildPlayAreaLayout(scene);
    CreateWorldBodies(scene, physics);
    return scene;
  }
  void SetUp() override {
    match.StartMatch();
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
  // A hit by the person or the computer that cost each side so many men.
  void Hit(Side person, Player striker, int blackLost, int whiteLost) {
    match.Arrange({person, striker == Player::Person, 8, 8, 3});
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

TEST_F(MatchTest, StartDrawsTheColourAndSetsUpLineOne) {
  match.SetLines(5, 3);
  match.StartMatch();
  EXPECT_EQ(match.turn(), Turn::PersonToStrike);
  EXPECT_FALSE(match.over());
  EXPECT_TRUE(match.personToMove());
  EXPECT_EQ(match.whiteLine(), 1);
  EXPECT_EQ(match.roundHits(), 0);
  EXPECT_EQ(match.computerSide(), Opposite(match.personSide()));
  auto events = match.TakeEvents();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(std::get<event::MatchStarted>(events[0]).personSide, match.personSide());
  EXPECT_TRUE(std::holds_alternative<event::RoundSetUp>(events[1]));
  EXPECT_EQ(desk.CountWhiteOnDesk() + desk.CountBlackOnDesk(), 16);
}

TEST_F(MatchTest, HitOutcomes) {
  struct Case {
    Side person;
    Player striker;
    int blackLost, whiteLost;
    int outcome;
    bool personToMove;
    int series;  // from a series of 3
  };
  const Case cases[] = {
      {Side::Black, Player::Person, 0, 0, 1, false, 0},  // nothing changed: the turn passes
      {Side::White, Player::Computer, 0, 0, 1, true, 0},
      {Side::Black, Player::Person, 0, 2, 2, true, 0},   // took men: strikes again
      {Side::Black, Player::Person, 1, 1, 3, false, 0},  // lost one of his own
      {Side::White, Player::Person, 2, 0, 4, true, 0},
      {Side::White, Player::Person, 0, 1, 5, false, 0},
      {Side::Black, Player::Computer, 1, 0, 6, false, 4},  // the computer keeps the turn
      {Side::Black, Player::Computer, 1, 1, 7, true, 0},
      {Side::White, Player::Computer, 0, 1, 8, false, 4},
      {Side::White, Player::Computer, 2, 0, 9, true, 0},
  };
  for (const Case& c : cases) {
    match.SetUpRound(1, 1);
    Hit(c.person, c.striker, c.blackLost, c.whiteLost);
    EXPECT_EQ(match.tally().lastOutcome, c.outcome);
    EXPECT_EQ(match.personToMove(), c.personToMove) << c.outcome;
    EXPECT_EQ(match.computerSeries(), c.series) << c.outcome;
    auto judged = Events<event::HitJudged>();
    ASSERT_EQ(judged.size(), 1u);
    EXPECT_EQ(judged[0].outcome, c.outcome);
  }
}

TEST_F(MatchTest, TurnChangesAreToldAndTotalsCharged) {
  match.SetUpRound(1, 1);
  match.TakeEvents();
  Hit(Side::Black, Player::Person, 1, 1);
  auto changed = Events<event::TurnChanged>();
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed[0].toMove, Player::Computer);
  EXPECT_EQ(match.score().whiteLost, 1);
  EXPECT_EQ(match.score().blackLost, 1);
  // Taking men without losing one: the same side strikes again, nothing told.
  match.SetUpRound(1, 1);
  Hit(Side::Black, Player::Person, 0, 2);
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
    match.StartMatch();
    match.SetLines(c.white, c.black);
    match.SetUpRound(c.white, c.black);
    match.TakeEvents();
    Hit(Side::Black, Player::Computer, c.whiteWins ? 8 : 0, c.whiteWins ? 0 : 8);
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
  Hit(Side::Black, Player::Computer, 8, 0);  // white, the computer, stands on 7 now
  EXPECT_EQ(match.whiteLine(), 7);
  EXPECT_TRUE(match.personToMove());
}

TEST_F(MatchTest, DrawSetsUpOnTheSameLines) {
  match.SetLines(3, 2);
  match.SetUpRound(3, 2);
  Hit(Side::White, Player::Person, 8, 8);
  EXPECT_EQ(Events<event::RoundDrawn>().size(), 1u);
  EXPECT_EQ(match.whiteLine(), 3);
  EXPECT_EQ(match.blackLine(), 2);
  EXPECT_EQ(desk.CountBlackOnDesk(), 8);
  EXPECT_EQ(match.tally().draws, 1);
}

TEST_F(MatchTest, TheComputerIsHumbledOncePerMatch) {
  match.SetScore({99, 0});  // the computer plays white
  Hit(Side::Black, Player::Person, 0, 2);
  EXPECT_EQ(Events<event::ComputerHumbled>().size(), 1u);
  match.SetUpRound(1, 1);
  Hit(Side::Black, Player::Person, 0, 1);
  EXPECT_TRUE(Events<event::ComputerHumbled>().empty());
  match.StartMatch();
  match.SetScore({99, 0});
  match.SetUpRound(1, 1);
  Hit(Side::Black, Player::Person, 0, 2);
  EXPECT_EQ(Events<event::ComputerHumbled>().size(), 1u);
}

TEST_F(MatchTest, StrikeCountsTheDeskAndTheTickJudgesOnceAtRest) {
  match.Arrange({Side::White, true, 8, 8, 0});
  for (int i = 0; i < 400; ++i) physics.StepWorld(0.0025f);  // the men settle
  desk.CountMenMoving();
  SceneObject& man = desk.White().Child(3);
  KnockOff(Side::Black, 1);  // lost before the hit: not charged to it
  match.Strike({Player::Person, Side::White, &man, {0, 0, -5}, man.Position(), 1});
  EXPECT_EQ(match.turn(), Turn::MenRolling);
  EXPECT_EQ(match.roundHits(), 1);
  EXPECT_EQ(match.blackBefore(), 7);
  auto struck = Events<event::HitStruck>();
  ASSERT_EQ(struck.size(), 1u);
  EXPECT_EQ(struck[0].man, &man);
  EXPECT_LT(physics.LinearVelocity(*physics.BodyOf(man)).z, -4);
  // Still rolling: no judgement yet.
  physics.StepWorld(0.0025f);
  EXPECT_FALSE(match.JudgeAtRest());
  EXPECT_EQ(match.turn(), Turn::MenRolling);
  for (int i = 0; i < 4000 && match.turn() == Turn::MenRolling; ++i) {
    for (int k = 0; k < 400; ++k) physics.StepWorld(0.0025f);
    match.JudgeAtRest();
  }
  EXPECT_EQ(Events<event::HitJudged>().size(), 1u);
  EXPECT_EQ(match.score().blackLost, 7 - desk.CountBlackOnDesk());
}

TEST_F(MatchTest, TheComputerIsAskedToChooseWhenItsTurnComesAtRest) {
  match.Arrange({Side::White, false, 8, 8, 0});
  for (int i = 0; i < 400; ++i) physics.StepWorld(0.0025f);
  match.SetTurn(Turn::MenRolling);
  desk.CountMenMoving();
  EXPECT_FALSE(match.JudgeAtRest());  // judged: nothing changed, the person moves now
  EXPECT_EQ(match.turn(), Turn::PersonToStrike);
  EXPECT_EQ(Events<event::PersonToStrike>().size(), 1u);
  match.SetTurn(Turn::ComputerToStrike);
  EXPECT_TRUE(match.JudgeAtRest());
  match.HandTurnToPerson();
  EXPECT_EQ(match.turn(), Turn::PersonToStrike);
}

// Two people: the same rules pass the turn between the colours, but every
// turn is a person's to strike and nobody is humbled.
TEST_F(MatchTest, TwoPlayersTakeEveryTurnAsPersons) {
  match.SetTwoPlayers(true);
  match.Arrange({Side::White, true, 8, 8, 0});
  for (int i = 0; i < 400; ++i) physics.StepWorld(0.0025f);
  match.SetTurn(Turn::MenRolling);
  desk.CountMenMoving();
  EXPECT_FALSE(match.JudgeAtRest());  // judged: nothing changed, so red is to play
  EXPECT_EQ(match.SideToMove(), Side::Black);
  EXPECT_EQ(match.turn(), Turn::PersonToStrike);
  auto changed = Events<event::TurnChanged>();
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(match.SideOf(changed[0].toMove), Side::Black);
  EXPECT_FALSE(match.JudgeAtRest());  // never the computer's choice
  match.SetScore({99, 0});
  Hit(Side::Black, Player::Person, 0, 2);
  EXPECT_TRUE(Events<event::ComputerHumbled>().empty());
  EXPECT_EQ(match.score().whiteLost, 101);
}

TEST_F(MatchTest, ALastManLeavingAfterTheJudgementEndsTheRoundLate) {
  // The computer (white) struck and took men; the last black man slid off later.
  match.Arrange({Side::Black, false, 8, 1, 0});
  match.SetTurn(Turn::ComputerToStrike);
  KnockOff(Side::Black, 8);
  desk.CountMenMoving();
  EXPECT_FALSE(match.JudgeAtRest());
  EXPECT_EQ(match.score().blackLost, 1);
  EXPECT_EQ(match.whiteLine(), 2);
  EXPECT_FALSE(match.personToMove());  // whoever was to strike keeps the turn
  EXPECT_EQ(match.turn(), Turn::ComputerToStrike);
  EXPECT_TRUE(Events<event::HitJudged>().empty());
}

TEST_F(MatchTest, APersonsDrawHeldTooLongIsDroppedOnce) {
  match.BeginPersonDraw();
  EXPECT_EQ(match.turn(), Turn::PersonDrawing);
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
  EXPECT_EQ(match.turn(), Turn::PersonToStrike);
}

TEST_F(MatchTest, TheComputerStrikesWhenItsDrawIsOver) {
  for (int i = 0; i < 400; ++i) physics.StepWorld(0.0025f);
  SceneObject& man = desk.White().Child(2);
  Vec3 from = man.Position() + Vec3{0, 0, 1};
  match.BeginComputerDraw({Player::Computer, Side::White, &man, from, 30, 0.7f, true});
  EXPECT_EQ(match.turn(), Turn::ComputerDrawing);
  for (int i = 0; i < 240; ++i) match.AdvanceDraw(1.0 / 60);  // 4 s: the hold is not over yet
  EXPECT_TRUE(match.Drawing());
  match.AdvanceDraw(1.0 / 60);
  EXPECT_FALSE(match.Drawing());
  EXPECT_EQ(match.turn(), Turn::MenRolling);
  auto struck = Events<event::HitStruck>();
  ASSERT_EQ(struck.size(), 1u);
  EXPECT_EQ(struck[0].striker, Player::Computer);
  EXPECT_TRUE(struck[0].weakened);
  Vec3 v = physics.LinearVelocity(*physics.BodyOf(man));
  EXPECT_NEAR(v.z, -30, 0.5);  // away from the point, horizontally
  EXPECT_NEAR(v.y, 0, 1e-3);
}

TEST_F(MatchTest, SettingTheMenUpEndsADraw) {
  match.BeginPersonDraw();
  match.SetUpRound(2, 1);
  EXPECT_FALSE(match.Drawing());
}

}  // namespace
}  // namespace kv
