// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// What the status line says in each state of the match: whose turn and in
// which colour, each side's men and lines, the opponent and the pause, read
// from a plain state as the match's events leave it.
#include "presentation/status_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/match_state.h"
#include "util/cp1251.h"
#include "util/translate.h"

namespace kv {
namespace {

struct StatusLineText : ::testing::Test {
  void SetUp() override {
    // The game's own texts, as the player reads them.
    SetCatalogueDirectory(KV_TEST_LOCALE_DIR);
    ASSERT_TRUE(SetLanguage(Language::Russian));
  }
  void TearDown() override { SetLanguage(Language::English); }

  // The lines as one text (UTF-8), as the state dump tells them.
  static std::string Text(const MatchState& state, MenOnDesk onDesk, bool paused = false,
                          const std::string& opponent = {}, bool thinking = false) {
    std::string text;
    for (const std::string& line : StatusLines(state, onDesk, paused, opponent, thinking)) {
      if (!text.empty()) text += '\n';
      text += Cp1251ToUtf8(line);
    }
    return text;
  }
  const std::string computerOpponent = Utf8ToCp1251("Компьютер: средний (Tab)");
};

TEST_F(StatusLineText, SaysWhoseTurnTheMenTheLinesAndThePause) {
  EXPECT_EQ(Text(MatchState{}, {}), "");  // before the first match
  struct Case {
    const char* what;
    Side personSide;
    bool personToMove, paused;
    int whiteLine, blackLine, whiteOff, blackOff;
    const char* text;
    bool twoPlayers = false, thinking = false;
  };
  const Case cases[] = {
      {"the person, red", Side::Black, true, false, 1, 1, 0, 0,
       "Ваш ход (красные)   Компьютер: средний (Tab)\nна доске: вы 8, ai 8   линии: вы 1, ai 1"},
      {"the computer, red", Side::White, false, false, 1, 1, 0, 0,
       "Ход компьютера (красные)   Компьютер: средний (Tab)\nна доске: вы 8, ai 8   линии: вы 1, "
       "ai 1"},
      {"the computer, white", Side::Black, false, false, 1, 1, 0, 0,
       "Ход компьютера (белые)   Компьютер: средний (Tab)\nна доске: вы 8, ai 8   линии: вы 1, "
       "ai 1"},
      {"counts and lines per side", Side::Black, true, false, 3, 5, 2, 3,
       "Ваш ход (красные)   Компьютер: средний (Tab)\nна доске: вы 5, ai 6   линии: вы 5, ai 3"},
      {"the same seen from white", Side::White, true, false, 3, 5, 2, 3,
       "Ваш ход (белые)   Компьютер: средний (Tab)\nна доске: вы 6, ai 5   линии: вы 3, ai 5"},
      // Two people: the side to play and each side by its colour, red first.
      {"two players, red to play", Side::White, false, false, 3, 5, 2, 3,
       "Ходят красные   Два игрока (Tab)\nна доске: красные 5, белые 6   линии: красные 5, белые 3",
       true},
      {"two players, white to play", Side::White, true, false, 1, 1, 0, 0,
       "Ходят белые   Два игрока (Tab)\nна доске: красные 8, белые 8   линии: красные 1, белые 1",
       true},
      {"paused", Side::White, true, true, 1, 1, 0, 0,
       "пауза\nВаш ход (белые)   Компьютер: средний (Tab)\nна доске: вы 8, ai 8   линии: вы 1, "
       "ai 1"},
      // The opponent stays beside the turn, above the added line.
      {"paused while the computer thinks", Side::Black, false, true, 1, 1, 0, 0,
       "пауза\nХод компьютера (белые)   Компьютер: средний (Tab)\nна доске: вы 8, ai 8   линии: "
       "вы 1, ai 1\nКомпьютер думает",
       false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MatchState s;
    s.over = false;
    if (!c.twoPlayers) s.rules.computerSide = Opposite(c.personSide);
    s.toMove = c.personToMove ? c.personSide : Opposite(c.personSide);
    s.whiteLine = c.whiteLine;
    s.blackLine = c.blackLine;
    std::string opponent = c.twoPlayers ? Utf8ToCp1251("Два игрока (Tab)") : computerOpponent;
    EXPECT_EQ(Text(s, {8 - c.whiteOff, 8 - c.blackOff}, c.paused, opponent, c.thinking), c.text);
  }
  // Between matches only the pause is told.
  MatchState over;
  over.over = true;
  EXPECT_EQ(Text(over, {}, true, computerOpponent, true), "пауза");
  EXPECT_EQ(Text(over, {}, false, computerOpponent), "");
}

// Over the network the turn is the player's own or the friend's, by the side
// played here, whichever colour it is.
TEST_F(StatusLineText, OverTheNetworkTheTurnIsYoursOrYourFriends) {
  MatchState s;
  s.over = false;
  const std::string opponent = Utf8ToCp1251("Друг по сети (Tab)");
  struct Case {
    Side own, toMove;
    const char* first;
  };
  for (Case c : {Case{Side::Black, Side::Black, "Ваш ход (красные)   Друг по сети (Tab)"},
                 Case{Side::Black, Side::White, "Ход друга (белые)   Друг по сети (Tab)"},
                 Case{Side::White, Side::White, "Ваш ход (белые)   Друг по сети (Tab)"},
                 Case{Side::White, Side::Black, "Ход друга (красные)   Друг по сети (Tab)"}}) {
    s.toMove = c.toMove;
    std::vector<std::string> lines = StatusLines(s, {}, false, opponent, false, c.own);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(Cp1251ToUtf8(lines[0]), c.first);
    EXPECT_EQ(Cp1251ToUtf8(lines[1]), "на доске: красные 8, белые 8   линии: красные 1, белые 1");
  }
}

// The state followed through the match's events says what the rules decided.
TEST_F(StatusLineText, FollowsTheTurnThroughJudgements) {
  MatchState s;
  auto tell = [&s](const std::vector<MatchEvent>& events) {
    for (const MatchEvent& e : events) Apply(s, e);
  };
  tell({event::MatchStarted{Side::Black, {Side::White}}, event::RoundSetUp{1, 1}});
  // The person lost one of his own: the turn passes.
  tell({event::HitStruck{{Side::Black, 0}, 1, false}, event::HitJudged{Side::Black, 0, 1},
        event::TurnChanged{Side::White}});
  EXPECT_EQ(Text(s, {8, 7}, false, computerOpponent),
            "Ход компьютера (белые)   Компьютер: средний (Tab)\nна доске: вы 7, ai 8   линии: вы "
            "1, ai 1");
  // The computer clears its own side: the round is the person's.
  tell({event::HitStruck{{Side::White, 0}, 1, false}, event::HitJudged{Side::White, 0, 8},
        event::RoundWon{Side::Black, {8, 1}}, event::RoundSetUp{1, 2},
        event::TurnChanged{Side::Black}});
  EXPECT_EQ(
      Text(s, {8, 8}, false, computerOpponent),
      "Ваш ход (красные)   Компьютер: средний (Tab)\nна доске: вы 8, ai 8   линии: вы 2, ai 1");
}

}  // namespace
}  // namespace kv
