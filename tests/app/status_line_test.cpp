// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The status line and the strength meter in the game: told from the game's
// own desk, opponent and pause, the F9 switch, the person's draw on the
// meter, and where the game's message scale lays them out. What the line says
// in each state of the match is the presentation's own test.
#include "presentation/status_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "game_fixture.h"
#include "presentation/floating_messages.h"
#include "scene/scene.h"
#include "util/cp1251.h"
#include "util/translate.h"

namespace kv {
namespace {

struct StatusLine : ::testing::Test {
  test::StartedGame started;
  Game& game = started.game;
  Match& match = game.match;
  nlohmann::json Status() { return nlohmann::json::parse(DumpState(game))["status"]; }
  void Key(const std::string& name) {
    started.platform.InjectEvent(KeyUpEvent{name, {}});
    started.RunFrames(1);
  }
  void KnockOff(SceneObject& side, int n) {
    for (int i = 0; i < n; ++i) side.Child(i).SetPosition({20, -1.3f, 2.0f * i});
  }
};

// The game tells the line from its own parts: the men counted on its desk,
// its opponent with the key that changes it, and its pause.
TEST_F(StatusLine, TellsTheGamesDeskOpponentAndPause) {
  EXPECT_EQ(Status(), (nlohmann::json{{"visible", false}, {"text", ""}, {"meter", nullptr}}));
  game.StartNewMatch();
  struct Case {
    const char* what;
    Side personSide;
    bool personToMove, paused;
    int whiteLine, blackLine, whiteOff, blackOff;
    const char* text;
    bool twoPlayers = false;
  };
  const Case cases[] = {
      {"the computer, paused", Side::White, true, true, 3, 5, 2, 3,
       "пауза\nВаш ход (белые)   Компьютер: средний (Tab)\nна доске: вы 6, ai 5   линии: вы 3, "
       "ai 5"},
      {"two players", Side::White, false, false, 3, 5, 2, 3,
       "Ходят красные   Два игрока (Tab)\nна доске: красные 5, белые 6   линии: красные 5, белые 3",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    match.SetLines(c.whiteLine, c.blackLine);
    match.SetUpRound(c.whiteLine, c.blackLine);
    game.ApplyMatchEvents();
    KnockOff(game.desk.White(), c.whiteOff);
    KnockOff(game.desk.Black(), c.blackOff);
    match.SetOver(true);
    game.opponentChoice.Choose(c.twoPlayers ? Opponent::TwoPlayers : Opponent::Normal);
    match.SetOver(false);
    std::optional<Side> computer;
    if (!c.twoPlayers) computer = Opposite(c.personSide);
    match.Arrange({c.personSide,
                   c.personToMove ? c.personSide : Opposite(c.personSide),
                   {computer},
                   8,
                   8,
                   0});
    game.state.paused = c.paused;
    nlohmann::json s = Status();
    EXPECT_EQ(s["text"], c.text);
    EXPECT_TRUE(s["visible"].get<bool>());
  }
  // Between matches only the pause is told, and nothing is shown without it.
  match.SetOver(true);
  game.state.paused = true;
  EXPECT_EQ(Status()["text"], "пауза");
  EXPECT_TRUE(Status()["visible"].get<bool>());
  game.state.paused = false;
  EXPECT_FALSE(Status()["visible"].get<bool>());
}

// The computer at any level is told thinking for its whole turn, while it
// chooses and while it draws, not only while the hard level plans.
TEST_F(StatusLine, TheComputersWholeTurnIsToldThinking) {
  game.StartNewMatch();
  match.Arrange({Side::Black, Side::White, {Side::White}, 8, 8, 0});
  const std::string thinking = ShownText("Computer is thinking");
  for (Level level : {Level::Easy, Level::Normal}) {
    game.seats.computer.level = level;
    for (Turn turn : {Turn::ComputerToStrike, Turn::ComputerDrawing, Turn::MenRolling,
                      Turn::PersonToStrike, Turn::PersonDrawing}) {
      SCOPED_TRACE(static_cast<int>(turn));
      test::SetTurn(match, turn);
      if (turn == Turn::ComputerDrawing)
        match.BeginPlannedDraw({{Side::White, 0}, game.desk.White().Child(0).Position(), 1, 1});
      std::vector<std::string> lines = game.StatusText();
      bool told = std::find(lines.begin(), lines.end(), thinking) != lines.end();
      EXPECT_EQ(told, turn == Turn::ComputerToStrike || turn == Turn::ComputerDrawing);
    }
  }
}

TEST_F(StatusLine, F9HidesAndShowsIt) {
  game.StartNewMatch();
  std::string text = Status()["text"];
  Key("F9");
  EXPECT_FALSE(Status()["visible"].get<bool>());
  EXPECT_EQ(Status()["text"], text);  // still told to the checks
  Key("F9");
  EXPECT_TRUE(Status()["visible"].get<bool>());
  Key("F1");
  const auto& help = game.messages->Lines();
  EXPECT_TRUE(std::any_of(help.begin(), help.end(), [](const MessageLine& l) {
    return Cp1251ToUtf8(l.text) == "F9 - статус F10 - статистика";
  }));
}

TEST_F(StatusLine, AHeldDrawIsShownUntilDropped) {
  game.StartNewMatch();
  match.Arrange({Side::Black, Side::Black, {Side::White}, 8, 8, 0});
  match.BeginDraw();
  started.RunSeconds(3.5);  // full strength, held
  nlohmann::json meter = Status()["meter"];
  EXPECT_FLOAT_EQ(meter["strength"].get<float>(), 1);
  EXPECT_NEAR(meter["seconds"].get<double>(), 3.5, 0.05);
  started.RunSeconds(1);  // past the hold: dropped
  EXPECT_EQ(Status()["meter"], nullptr);
  // The computer's draw is not the person's to judge.
  match.SetToMove(Side::White);
  match.BeginPlannedDraw({{Side::White, 0}, game.desk.White().Child(0).Position(), 1, 1});
  EXPECT_FALSE(game.seats.person.Draw());
}

// The lines and the meter stay inside the view's corner, at any size, and
// the meter's fill and marks stay on its track. From 640x480 up the letters
// are legible: capitals (27 pixels on the glyph sheet) 12 pixels tall.
TEST_F(StatusLine, LaidOutInTheCorner) {
  game.StartNewMatch();
  for (auto [w, h] : {std::pair{640, 480}, {1280, 720}, {1920, 1080}, {480, 640}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    FloatingMessages m = *game.messages;
    m.ResizeMessages(w, h);
    Hud hud;
    std::vector<std::string> lines = StatusLines(match.state(), {}, true);
    AddStatusToHud(hud, m, lines, DrawReading{0.5f, 3.5f});
    ASSERT_EQ(hud.lines.size(), lines.size());
    float top = h;
    for (const HudLine& l : hud.lines) {
      float half = FloatingMessages::TextWidth(l.glyphs.size()) * l.sx / 2;
      EXPECT_GT(l.x - half, 0);
      EXPECT_LT(l.x + half, w);
      if (w >= 640) {
        EXPECT_GE(27 * l.sy, 12 - 1e-3f);
      }
      EXPECT_LT(l.y + FloatingMessages::kGlyphHeight * l.sy, h);
      EXPECT_GT(l.y, h / 2);  // the lower half: the messages start at the top
      top = std::min(top, l.y);
    }
    ASSERT_FALSE(hud.bars.empty());
    for (const HudBar& b : hud.bars) {
      EXPECT_GE(b.x, 0);
      EXPECT_LT(b.x + b.w, w);
      EXPECT_GT(b.y, h / 2);
      EXPECT_LT(b.y + b.h, top);  // above the text
    }
  }
}

}  // namespace
}  // namespace kv
