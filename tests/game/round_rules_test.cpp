// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include <gtest/gtest.h>

#include "form_fixture.h"
#include "util/cp1251.h"

namespace kv {
namespace {

struct RoundRules : ::testing::Test {
  test::Game game;
  TForm1& form = game.form;
  GameState& s = form.state;
  void SetUp() override {
    form.Button11Click();
    form.messages->ClearMessages();
  }
  // Puts the first n men of a side on the ground beside the desk.
  void KnockOff(SceneObject& side, int n) {
    for (int i = 0; i < n; ++i) side.Child(i).SetPosition({20, -1.3f, 2.0f * i});
  }
  void Hit(bool humanBlack, bool humanStruck, int blackLost, int whiteLost) {
    s.HumanIsBlack = humanBlack;
    s.HumanToMove = humanStruck;
    s.AIBlackLastCount = s.AIWhiteLastCount = 8;
    KnockOff(form.desk.Black(), blackLost);
    KnockOff(form.desk.White(), whiteLost);
    form.TestWin();
  }
  std::vector<std::string> Lines() const {
    std::vector<std::string> v;
    for (auto& l : form.messages->Lines()) v.push_back(Cp1251ToUtf8(l.text));
    return v;
  }
};

TEST_F(RoundRules, OutcomeTable) {
  struct Case {
    bool humanBlack, humanStruck;
    int blackLost, whiteLost;
    int k;
    bool humanToMove;
    int series;  // from a series of 3
  };
  const Case cases[] = {
      {true, true, 0, 0, 1, false, 0},   {false, false, 0, 0, 1, true, 0},
      {true, true, 0, 2, 2, true, 0},    {true, true, 1, 1, 3, false, 0},
      {false, true, 2, 0, 4, true, 0},   {false, true, 0, 1, 5, false, 0},
      {true, false, 1, 0, 6, false, 4},  {true, false, 1, 1, 7, true, 0},
      {false, false, 0, 1, 8, false, 4}, {false, false, 2, 0, 9, true, 0},
  };
  for (const Case& c : cases) {
    form.ReposMans(1, 1);
    s.AIHitSeries = 3;
    Hit(c.humanBlack, c.humanStruck, c.blackLost, c.whiteLost);
    EXPECT_EQ(form.tally.lastOutcome, c.k);
    EXPECT_EQ(s.HumanToMove, c.humanToMove) << c.k;
    EXPECT_EQ(s.AIHitSeries, c.series) << c.k;
  }
}

TEST_F(RoundRules, TurnAnnouncementsAndTotals) {
  Hit(true, true, 1, 1);  // the human (black) loses one of each: the turn passes
  EXPECT_EQ(Lines(), std::vector<std::string>{"Ход компьютера"});
  EXPECT_EQ(form.sound->Plays().back().name, "HORSE.wav");
  EXPECT_EQ(s.WhiteMansAllCount, 1);
  EXPECT_EQ(s.BlackMansAllCount, 1);
  form.messages->ClearMessages();
  form.ReposMans(1, 1);
  Hit(true, false, 0, 0);  // the computer changed nothing: back to the human
  EXPECT_EQ(Lines(), std::vector<std::string>{"Ваш ход"});
  EXPECT_EQ(form.sound->Plays().back().name, "SHIP.wav");
  form.messages->ClearMessages();
  form.ReposMans(1, 1);
  Hit(true, true, 0, 2);  // the human takes two: strikes again, nothing said
  EXPECT_TRUE(Lines().empty());
  // A man back on the desk lowers its side's total.
  s.AIWhiteLastCount = 6;
  s.AIBlackLastCount = 8;
  form.ReposMans(1, 1);
  form.TestWin();
  EXPECT_EQ(s.WhiteMansAllCount, 1);
}

TEST_F(RoundRules, LinesMoveAndTheMatchIsWonFromLineSeven) {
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
    form.Button11Click();
    s.WhiteLine = c.white;
    s.BlackLine = c.black;
    form.ReposMans(c.white, c.black);
    Hit(true, false, c.whiteWins ? 8 : 0, c.whiteWins ? 0 : 8);
    EXPECT_EQ(s.WhiteLine, c.newWhite) << c.white << "/" << c.black;
    EXPECT_EQ(s.BlackLine, c.newBlack) << c.white << "/" << c.black;
    EXPECT_EQ(s.MatchOver, c.matchWon);
    if (!c.matchWon) {
      // Set up again on the new lines.
      EXPECT_FLOAT_EQ(form.desk.White().Child(0).Position().z, (4.5f - c.newWhite) * 2.2f);
      EXPECT_EQ(s.RoundHitCount, 0);
    }
  }
}

TEST_F(RoundRules, MatchWonAnnouncementAndTheRoundStarter) {
  s.WhiteLine = 7;
  s.BlackLine = 1;
  form.ReposMans(7, 1);
  Hit(true, false, 8, 0);  // the computer (white) clears the desk from line 7
  std::vector<std::string> expected = {"компьютер выиграл все игры !", "Триумф искусственного",
                                       "интеллекта !", "вы :   0", "ai :   8"};
  EXPECT_EQ(Lines(), expected);
  EXPECT_FLOAT_EQ(form.messages->Lines()[0].hold, 30);
  EXPECT_TRUE(s.MatchOver);
  EXPECT_EQ(form.IntroMode, 2);
  // The men stay where the last hit left them.
  EXPECT_FLOAT_EQ(form.desk.Black().Child(0).Position().x, 20);

  // A side one round from the match gives the first hit to the other.
  form.Button11Click();
  s.WhiteLine = 6;
  s.BlackLine = 2;
  form.ReposMans(6, 2);
  Hit(true, false, 8, 0);  // white (the computer) wins the round and stands on 7
  EXPECT_EQ(s.WhiteLine, 7);
  EXPECT_TRUE(s.HumanToMove);
  EXPECT_EQ(Lines().back(), "Ваш ход");
}

TEST_F(RoundRules, DrawSetsUpOnTheSameLines) {
  s.WhiteLine = 3;
  s.BlackLine = 2;
  form.ReposMans(3, 2);
  Hit(false, true, 8, 8);
  EXPECT_EQ(Lines()[0], "Ничья !");
  EXPECT_EQ(s.WhiteLine, 3);
  EXPECT_EQ(s.BlackLine, 2);
  EXPECT_EQ(form.desk.CountBlackManInDesk(), 8);
  EXPECT_EQ(form.tally.draws, 1);
}

TEST_F(RoundRules, LongMatchNoticeOncePerMatch) {
  s.WhiteMansAllCount = 99;  // the computer plays white
  Hit(true, true, 0, 2);
  ASSERT_GE(Lines().size(), 3u);
  EXPECT_EQ(Lines()[0], "Вы не покините");
  EXPECT_FALSE(s.IslandNoticeArmed);
  form.messages->ClearMessages();
  form.ReposMans(1, 1);
  Hit(true, true, 0, 1);
  EXPECT_TRUE(Lines().empty());
  form.Button11Click();
  EXPECT_TRUE(s.IslandNoticeArmed);
}

}  // namespace
}  // namespace kv
