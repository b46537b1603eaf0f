// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// What the player is told of the match's judgements: the texts, their hold
// times and sounds, the banner and the camera after a match.
#include "presentation/match_show.h"

#include <gtest/gtest.h>

#include "game_fixture.h"
#include "presentation/floating_messages.h"
#include "util/cp1251.h"

namespace kv {
namespace {

struct MatchShow : ::testing::Test {
  test::StartedGame started;
  Game& game = started.game;
  Match& match = game.match;
  void SetUp() override {
    game.StartNewMatch();
    game.messages->ClearMessages();
  }
  void KnockOff(SceneObject& side, int n) {
    for (int i = 0; i < n; ++i) side.Child(i).SetPosition({20, -1.3f, 2.0f * i});
  }
  MatchRules rules{Side::White};
  // Judges a hit that cost each side so many men, the person playing black.
  void Hit(bool personStruck, int blackLost, int whiteLost) {
    match.Arrange({Side::Black, personStruck ? Side::Black : Side::White, rules, 8, 8, 0});
    KnockOff(game.desk.Black(), blackLost);
    KnockOff(game.desk.White(), whiteLost);
    match.JudgeHit();
    game.ApplyMatchEvents();
  }
  void SetUpRound(int white, int black) {
    match.SetLines(white, black);
    match.SetUpRound(white, black);
    game.ApplyMatchEvents();
    game.messages->ClearMessages();
  }
  std::vector<std::string> Lines() const {
    std::vector<std::string> v;
    for (auto& l : game.messages->Lines()) v.push_back(Cp1251ToUtf8(l.text));
    return v;
  }
};

TEST_F(MatchShow, TurnChangesAreAnnouncedWithTheirSounds) {
  Hit(true, 1, 1);  // the person loses one of each: the turn passes
  EXPECT_EQ(Lines(), std::vector<std::string>{"Ход компьютера"});
  EXPECT_EQ(game.sound->Plays().back().name, "HORSE.wav");
  SetUpRound(1, 1);
  Hit(false, 0, 0);  // the computer changed nothing: back to the person
  EXPECT_EQ(Lines(), std::vector<std::string>{"Ваш ход"});
  EXPECT_EQ(game.sound->Plays().back().name, "SHIP.wav");
  SetUpRound(1, 1);
  Hit(true, 0, 2);  // the person takes two: strikes again, nothing said
  EXPECT_TRUE(Lines().empty());
}

TEST_F(MatchShow, RoundAndMatchResults) {
  SetUpRound(1, 1);
  Hit(true, 0, 8);  // the person (black) clears the desk
  std::vector<std::string> round = {"вы выиграли !", "вы :   8", "ai :   0"};
  EXPECT_EQ(Lines(), round);
  EXPECT_FLOAT_EQ(game.messages->Lines()[0].hold, 3);
  EXPECT_EQ(game.sound->Plays().back().name, "HITFAST1ALL.wav");  // set up again

  SetUpRound(7, 1);
  match.SetScore({});
  Hit(false, 8, 0);  // the computer (white) clears the desk from line 7
  std::vector<std::string> expected = {"компьютер выиграл все игры !", "Триумф искусственного",
                                       "интеллекта !", "вы :   0", "ai :   8"};
  EXPECT_EQ(Lines(), expected);
  EXPECT_FLOAT_EQ(game.messages->Lines()[0].hold, 30);
  EXPECT_EQ(static_cast<int>(game.show->intro()), 2);
  EXPECT_FLOAT_EQ(game.desk.Black().Child(0).Position().x, 20);  // left where they lie
}

// Two people: turns, rounds and the match are told by colour, and the winner
// has the reward whichever colour won.
TEST_F(MatchShow, TwoPlayersAreNamedByColour) {
  match.SetOver(true);
  game.ChooseOpponent(Opponent::TwoPlayers);
  match.SetOver(false);
  rules = {};
  SetUpRound(1, 1);
  Hit(false, 0, 0);  // white changed nothing: red to play
  EXPECT_EQ(Lines(), std::vector<std::string>{"Ходят красные"});
  EXPECT_EQ(game.sound->Plays().back().name, "SHIP.wav");
  SetUpRound(1, 1);
  Hit(true, 0, 8);  // red clears the desk
  EXPECT_EQ(Lines(),
            (std::vector<std::string>{"красные выиграли !", "красные :   8", "белые :   0"}));
  SetUpRound(7, 1);
  match.SetScore({});
  Hit(false, 8, 0);  // white clears the desk from line 7
  EXPECT_EQ(Lines(), (std::vector<std::string>{"белые выиграли все игры !", "Победа человеческого",
                                               "разума !", "красные :   0", "белые :   8"}));
  EXPECT_EQ(game.places.bannerPlate.material.texture, "irva01.jpg");
}

TEST_F(MatchShow, DrawAndTheHumbledComputer) {
  SetUpRound(3, 2);
  Hit(true, 8, 8);
  EXPECT_EQ(Lines()[0], "Ничья !");
  SetUpRound(1, 1);
  match.SetScore({99, 0});  // the computer plays white
  Hit(true, 0, 2);
  EXPECT_EQ(Lines(),
            (std::vector<std::string>{"Вы не покините", "этот остров", "пока не выиграете !"}));
}

}  // namespace
}  // namespace kv
