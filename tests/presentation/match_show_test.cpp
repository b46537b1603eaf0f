// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// What the player is told of the match's judgements: the texts, their hold
// times and sounds, the banner and the camera after a match. The show alone,
// fed the events as the match tells them, on a laid-out island.
#include "presentation/match_show.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/sound.h"
#include "game/desk.h"
#include "game/match_state.h"
#include "platform/headless_platform.h"
#include "presentation/floating_messages.h"
#include "presentation/scenery_layout.h"
#include "resources/picture.h"
#include "scene/scene.h"
#include "support/play_area.h"
#include "util/cp1251.h"
#include "util/translate.h"

namespace kv {
namespace {

struct MatchShow : ::testing::Test, test::PlayArea {
  SceneParts places{WithScenery()};
  FloatingMessages messages;
  SoundSystem sound;  // keeps every request, with no audio device
  HeadlessPlatform platform;
  kv::MatchShow show{
      {scene, desk, places, messages, sound, platform, nullptr, [this](const std::string& name) {
         // Any picture will do: only its proportions are read.
         scene.pictures.Set(name, Picture{300, 200, {}});
         return true;
       }}};
  MatchState state;
  Side home = Side::Black;  // the side that opened the match

  void SetUp() override {
    // The game's own texts, as the player reads them.
    SetCatalogueDirectory(KV_TEST_LOCALE_DIR);
    ASSERT_TRUE(SetLanguage(Language::Russian));
  }
  void TearDown() override { SetLanguage(Language::English); }

  // Each event as the match tells it: the state follows it, then the show.
  void Tell(const std::vector<MatchEvent>& events) {
    for (const MatchEvent& e : events) {
      Apply(state, e);
      show.Apply(e, state, home);
    }
  }
  // Black opens under these rules; what the opening says is not looked at.
  void Start(MatchRules rules) {
    Tell({event::MatchStarted{Side::Black, rules}, event::RoundSetUp{1, 1}});
    messages.ClearMessages();
  }
  void SetUpRound(int white, int black) {
    Tell({event::RoundSetUp{white, black}});
    messages.ClearMessages();
  }
  // The striker's hit judged, and what the match told after it.
  void Judged(event::HitJudged judged, const std::vector<MatchEvent>& then = {}) {
    state.toMove = judged.striker;  // it was his to strike
    Tell({judged});
    Tell(then);
  }
  std::vector<std::string> Lines() const {
    std::vector<std::string> v;
    for (auto& l : messages.Lines()) v.push_back(Cp1251ToUtf8(l.text));
    return v;
  }

 private:
  Scene& WithScenery() {
    BuildSceneryLayout(scene);
    return scene;
  }
};

TEST_F(MatchShow, TurnChangesAreAnnouncedWithTheirSounds) {
  Start({Side::White});  // the person plays black
  struct Case {
    const char* what;
    event::HitJudged judged;
    std::vector<MatchEvent> then;
    std::vector<std::string> lines;
    const char* sound;  // none: nothing is played
  };
  const Case cases[] = {
      {"the person lost one of each: the turn passes",
       {Side::Black, 1, 1},
       {event::TurnChanged{Side::White}},
       {"Ход компьютера"},
       "HORSE.wav"},
      {"the computer changed nothing: back to the person",
       {Side::White, 0, 0},
       {event::TurnChanged{Side::Black}},
       {"Ваш ход"},
       "SHIP.wav"},
      {"the person takes two: strikes again, nothing said", {Side::Black, 2, 0}, {}, {}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUpRound(1, 1);
    size_t played = sound.Plays().size();
    Judged(c.judged, c.then);
    EXPECT_EQ(Lines(), c.lines);
    if (!c.sound) {
      EXPECT_EQ(sound.Plays().size(), played);
      continue;
    }
    ASSERT_EQ(sound.Plays().size(), played + 1);
    EXPECT_EQ(sound.Plays().back().name, c.sound);
  }
}

TEST_F(MatchShow, RoundAndMatchResults) {
  Start({Side::White});
  SetUpRound(1, 1);
  // The person (black) clears the desk: his round, the men set up again.
  Judged({Side::Black, 8, 0}, {event::RoundWon{Side::Black, {8, 0}}, event::RoundSetUp{1, 2}});
  std::vector<std::string> round = {"вы выиграли !", "вы :   8", "ai :   0"};
  EXPECT_EQ(Lines(), round);
  EXPECT_FLOAT_EQ(messages.Lines()[0].hold, 3);
  EXPECT_EQ(sound.Plays().back().name, "HITFAST1ALL.wav");  // set up again

  SetUpRound(7, 1);
  desk.SetUpMen(7, 1);
  desk.Black().Child(0).SetPosition({20, -1.3f, 0});  // knocked off
  // The computer (white) clears the desk from line 7: the match is its.
  Judged({Side::White, 8, 0},
         {event::RoundWon{Side::White, {0, 8}}, event::MatchWon{Side::White, {0, 8}}});
  std::vector<std::string> expected = {"компьютер выиграл все игры !", "Триумф искусственного",
                                       "интеллекта !", "вы :   0", "ai :   8"};
  EXPECT_EQ(Lines(), expected);
  EXPECT_FLOAT_EQ(messages.Lines()[0].hold, 30);
  EXPECT_EQ(show.intro(), Intro::Orbit);
  EXPECT_FLOAT_EQ(desk.Black().Child(0).Position().x, 20);  // left where they lie
}

// Two people: turns, rounds and the match are told by colour, and the winner
// has the reward whichever colour won.
TEST_F(MatchShow, TwoPlayersAreNamedByColour) {
  Start({});
  Judged({Side::Black, 0, 0}, {event::TurnChanged{Side::White}});  // red changed nothing
  EXPECT_EQ(Lines(), std::vector<std::string>{"Ходят белые"});
  EXPECT_EQ(sound.Plays().back().name, "SHIP.wav");
  SetUpRound(1, 1);
  Judged({Side::White, 0, 0}, {event::TurnChanged{Side::Black}});  // white changed nothing
  EXPECT_EQ(Lines(), std::vector<std::string>{"Ходят красные"});
  EXPECT_EQ(sound.Plays().back().name, "SHIP.wav");
  SetUpRound(1, 1);
  // Red clears the desk.
  Judged({Side::Black, 8, 0}, {event::RoundWon{Side::Black, {8, 0}}, event::RoundSetUp{1, 2}});
  EXPECT_EQ(Lines(),
            (std::vector<std::string>{"красные выиграли !", "красные :   8", "белые :   0"}));
  SetUpRound(7, 1);
  // White clears the desk from line 7.
  Judged({Side::White, 8, 0},
         {event::RoundWon{Side::White, {0, 8}}, event::MatchWon{Side::White, {0, 8}}});
  EXPECT_EQ(Lines(), (std::vector<std::string>{"белые выиграли все игры !", "Победа человеческого",
                                               "разума !", "красные :   0", "белые :   8"}));
  EXPECT_EQ(places.bannerPlate.material.texture, "irva01.jpg");
}

// A round's result that leaves the match going on says so under its score,
// which stays where it was; a round that wins the match gets no such line.
TEST_F(MatchShow, ARoundsResultSaysTheMatchGoesOn) {
  show.labelRounds = true;
  struct Case {
    const char* what;
    MatchRules rules;
    MatchEvent result;
    int whiteLine, blackLine;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"the person's round",
       {Side::White},
       event::RoundWon{Side::Black, {8, 0}},
       1,
       1,
       {"вы выиграли !", "вы :   8", "ai :   0", "Игра выиграна, матч идёт"}},
      {"the computer's round",
       {Side::White},
       event::RoundWon{Side::White, {0, 8}},
       1,
       1,
       {"компьютер выиграл !", "вы :   0", "ai :   8", "Игра проиграна, матч идёт"}},
      {"two people",
       {},
       event::RoundWon{Side::Black, {8, 0}},
       1,
       1,
       {"красные выиграли !", "красные :   8", "белые :   0", "Игра окончена, матч идёт"}},
      {"a drawn round",
       {Side::White},
       event::RoundDrawn{{8, 8}},
       1,
       1,
       {"Ничья !", "вы :   8", "ai :   8", "Игра вничью, матч идёт"}},
      // The match's own result follows at once.
      {"the round that wins the match",
       {Side::White},
       event::RoundWon{Side::White, {0, 8}},
       7,
       1,
       {"компьютер выиграл !", "вы :   0", "ai :   8"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start(c.rules);
    SetUpRound(c.whiteLine, c.blackLine);
    Tell({c.result});
    EXPECT_EQ(Lines(), c.lines);
  }
  show.labelRounds = false;  // as an older recording's replay shows it
  Start({Side::White});
  Tell({event::RoundWon{Side::Black, {8, 0}}});
  EXPECT_EQ(Lines(), (std::vector<std::string>{"вы выиграли !", "вы :   8", "ai :   0"}));
}

TEST_F(MatchShow, DrawAndTheHumbledComputer) {
  Start({Side::White});
  SetUpRound(3, 2);
  // Both sides off the desk: a draw, the same lines again, the turn passed.
  Judged({Side::Black, 8, 8},
         {event::RoundDrawn{{8, 8}}, event::RoundSetUp{3, 2}, event::TurnChanged{Side::White}});
  EXPECT_EQ(Lines(),
            (std::vector<std::string>{"Ничья !", "вы :   8", "ai :   8", "Ход компьютера"}));
  SetUpRound(1, 1);
  Judged({Side::Black, 2, 0}, {event::ComputerHumbled{}});  // past the computer's hundredth man
  EXPECT_EQ(Lines(),
            (std::vector<std::string>{"Вы не покините", "этот остров", "пока не выиграете !"}));
}

}  // namespace
}  // namespace kv
