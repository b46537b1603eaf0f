// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// A whole hit with the keys alone, through scripted key presses on the
// headless platform: which man is struck, which way and how hard.
#include "app/keyboard_play.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>

#include "ai/ai_constants.h"
#include "app/script.h"
#include "game/stroke_rule.h"
#include "game_fixture.h"
#include "keyed_game.h"
#include "presentation/camera_control.h"
#include "presentation/cue.h"
#include "presentation/floating_messages.h"
#include "scene/picking.h"
#include "util/translate.h"

namespace kv {
namespace {

using test::ExpectStrength;
using test::KeyedGame;
using test::Level;
using test::Struck;
using test::TurnBetween;

TEST(KeyboardPlay, KeySequencesStrikeTheManTheWayAndTheStrengthTheyChose) {
  const std::string space = "100 keydown Space\n190 keyup Space\n";
  const std::vector<test::StrokeRow> rows = {
      {"PageDown: the leftmost", "0 keydown PageDown\n1 keyup PageDown\n" + space, 7, 0, 90, 0},
      {"PageDown thrice: the third",
       "0 keydown PageDown\n1 keyup PageDown\n2 keydown PageDown\n3 keyup PageDown\n"
       "4 keydown PageDown\n5 keyup PageDown\n" +
           space,
       5, 0, 90, 0},
      {"PageUp from none: the rightmost; PageDown past him comes round to the leftmost",
       "0 keydown PageUp\n1 keyup PageUp\n2 keydown PageDown\n3 keyup PageDown\n" + space, 7, 0, 90,
       0},
      {"PageUp twice: the second from the right",
       "0 keydown PageUp\n1 keyup PageUp\n2 keydown PageUp\n3 keyup PageUp\n" + space, 1, 0, 90, 0},
      {"Left held half a second",
       "0 keydown PageDown\n1 keyup PageDown\n10 keydown Left\n40 keyup Left\n" + space, 7,
       keyboard::kTurnRate / 2, 90, 0},
      {"Right held a second, then Up a half: nearer, the same way",
       "0 keydown PageDown\n1 keyup PageDown\n10 keydown Right\n70 keyup Right\n"
       "70 keydown Up\n100 keyup Up\n100 keydown Space\n250 keyup Space\n",
       7, -keyboard::kTurnRate, 150, static_cast<float>(-keyboard::kZoomRate / 2)},
      {"Left and Right together: no turn; Down: farther",
       "0 keydown PageDown\n1 keyup PageDown\n10 keydown Left\n10 keydown Right\n"
       "10 keydown Down\n40 keyup Left\n40 keyup Right\n40 keyup Down\n" +
           space,
       7, 0, 90, static_cast<float>(keyboard::kZoomRate / 2)},
      {"Esc gives the first draw up; Space again strikes",
       "0 keydown PageDown\n1 keyup PageDown\n20 keydown Space\n40 keydown Escape\n"
       "41 keyup Escape\n60 keyup Space\n" +
           space,
       7, 0, 90, 0},
      {"a mouse button let go does not strike Space's draw",
       "0 move 5 5\n0 keydown PageDown\n1 keyup PageDown\n100 keydown Space\n120 press left\n"
       "130 release left\n190 keyup Space\n",
       7, 0, 90, 0},
  };
  test::ExpectStrokes(rows);
}

// The mouse and the keys aiming the same way strike the same stroke: a right
// click and a drag of 0.3 degrees a pixel, or PageUp and Left held.
TEST(KeyboardPlay, TheKeysStrikeAsTheMouseAimingTheSameWay) {
  std::optional<Struck> byMouse;
  {
    KeyedGame t;
    float x, y;
    ASSERT_TRUE(ProjectToView(t.game.scene, t.Red(3).WorldPosition(), 640, 480, 96, x, y));
    const int turnPixels = static_cast<int>(keyboard::kTurnRate / 2 / camera::kDragGain + 0.5);
    t.Play("0 aim human 3\n1 press right\n2 release right\n10 press middle\n11 move " +
           std::to_string(std::lround(x) - turnPixels) + " " + std::to_string(std::lround(y)) +
           "\n12 release middle\n20 aim human 3\n100 press left\n190 release left\n");
    byMouse = t.struck;
  }
  KeyedGame keys;
  keys.Play(
      "0 keydown PageUp\n1 keyup PageUp\n2 keydown PageUp\n3 keyup PageUp\n4 keydown PageUp\n"
      "5 keyup PageUp\n6 keydown PageUp\n7 keyup PageUp\n10 keydown Left\n40 keyup Left\n"
      "100 keydown Space\n190 keyup Space\n");
  ASSERT_TRUE(byMouse);
  const std::optional<Struck>& byKeys = keys.struck;
  ASSERT_TRUE(byKeys);
  EXPECT_EQ(byKeys->man, (ManId{Side::Black, 3}));
  EXPECT_EQ(byKeys->man, byMouse->man);
  EXPECT_NEAR(TurnBetween(Level(byMouse->velocity), Level(byKeys->velocity)), 0, 0.5);
  EXPECT_NEAR(Length(byKeys->velocity), Length(byMouse->velocity),
              0.01f * Length(byMouse->velocity));
}

// A key that cannot act says why, as a refused press of the mouse does, and
// changes nothing.
TEST(KeyboardPlay, KeysThatCannotActSayWhy) {
  struct Row {
    const char* name;
    std::function<void(KeyedGame&)> arrange;
    const char* key;
    const char* said;
  };
  const Row rows[] = {
      {"paused", [](KeyedGame& t) { t.game.state.paused = true; }, "PageDown",
       "Paused: press Pause"},
      {"paused, a man chosen",
       [](KeyedGame& t) {
         t.game.scene.camera.target = &t.Red(3);
         t.game.state.paused = true;
       },
       "Space", "Paused: press Pause"},
      {"the computer's turn",
       [](KeyedGame& t) { test::SetTurn(t.game.match, Turn::ComputerToStrike); }, "PageDown",
       "Wait for your turn"},
      {"the men rolling",
       [](KeyedGame& t) {
         t.game.scene.camera.target = &t.Red(3);
         test::SetTurn(t.game.match, Turn::MenRolling);
       },
       "Space", "Wait for your turn"},
      {"no man of red's on the desk",
       [](KeyedGame& t) {
         for (const auto& man : t.game.desk.Black().Children()) {
           man->SetPosition({100, -50, 100});
           t.game.physics.SyncBodyToObject(*t.game.physics.BodyOf(*man));
         }
       },
       "PageDown", "No man of yours in play"},
      {"no man chosen", [](KeyedGame&) {}, "Space", "Choose a man: PgUp/PgDn"},
      {"the computer's man chosen",
       [](KeyedGame& t) { t.game.scene.camera.target = &t.game.desk.White().Child(3); }, "Space",
       "That man is the computer's"},
  };
  for (const Row& r : rows) {
    KeyedGame t;
    r.arrange(t);
    SceneObject* target = t.game.scene.camera.target;
    Turn turn = test::TurnOf(t.game.match);
    t.started.platform.InjectEvent(KeyDownEvent{r.key, {}});
    t.started.platform.InjectEvent(KeyUpEvent{r.key, {}});
    t.started.platform.InjectEvent(KeyDownEvent{r.key, {}});
    t.started.RunFrames(1);
    EXPECT_EQ(t.Says(r.said), 1) << r.name;  // once while the line is shown
    EXPECT_EQ(t.game.scene.camera.target, target) << r.name;
    EXPECT_EQ(test::TurnOf(t.game.match), turn) << r.name;
  }
}

// Esc in a draw gives it up and does nothing else; otherwise it quits, as before.
TEST(KeyboardPlay, EscGivesADrawUpAndOnlyThat) {
  KeyedGame t;
  Game& game = t.game;
  t.Play(
      "0 keydown PageDown\n1 keyup PageDown\n10 keydown Space\n40 keydown Escape\n"
      "41 keyup Escape\n");
  EXPECT_EQ(test::TurnOf(game.match), Turn::PersonToStrike);
  EXPECT_FALSE(game.seats.person.Draw());
  EXPECT_TRUE(game.cue->IsShown());  // ready for the next draw
  EXPECT_FALSE(game.keys.QuitAsked());
  EXPECT_EQ(t.Says("Quitting after this hit"), 0);
  t.Play("0 keyup Space\n1 keydown Escape\n2 keyup Escape\n");
  EXPECT_FALSE(t.struck);
  EXPECT_TRUE(game.menu.IsOpen());  // with no draw to give up, Esc opens the menu
  EXPECT_FALSE(game.keys.QuitAsked());
}

// Between matches Space starts one, pressed and let go; the draw is not Space's then.
TEST(KeyboardPlay, BetweenMatchesSpaceStartsOne) {
  KeyedGame t;
  t.game.scene.camera.target = &t.Red(3);
  t.match.SetOver(true);
  t.Play("0 keydown Space\n30 keyup Space\n");
  t.started.RunSeconds(2);  // the red button sinks and fires
  EXPECT_FALSE(t.match.over());
  EXPECT_FALSE(t.struck);
}

// A replay of a recording made before the keys played: their presses do nothing.
TEST(KeyboardPlay, WithoutTheFeatureTheKeysDoNothing) {
  KeyedGame t;
  t.game.features.keyboardPlay = false;
  SceneObject* target = t.game.scene.camera.target;
  int shown = t.game.messages->MessageCount();
  t.Play(
      "0 keydown PageDown\n1 keyup PageDown\n10 keydown Left\n10 keydown Space\n"
      "100 keyup Space\n100 keyup Left\n");
  EXPECT_EQ(t.game.scene.camera.target, target);
  EXPECT_EQ(test::TurnOf(t.match), Turn::PersonToStrike);
  EXPECT_FALSE(t.struck);
  EXPECT_EQ(t.game.messages->MessageCount(), shown);
}

// A guest's stroke goes to the host, by the keys as by the mouse.
TEST(KeyboardPlay, AGuestsStrokeGoesToTheHost) {
  KeyedGame t;
  Game& game = t.game;
  Match& match = t.match;
  game.seats.remote.FollowHost(true);
  match.ChangeRules({});  // another person plays the host's side
  match.SetOver(false);
  match.SetToMove(game.HomeSide());
  test::SetTurn(match, Turn::PersonToStrike);
  std::optional<std::tuple<int, Vec3, float>> sent;
  game.seats.followedReferee.sendStrike = [&](int man, Vec3 d, float seconds) {
    sent = {man, d, seconds};
  };
  t.Play("0 keydown PageDown\n1 keyup PageDown\n10 keydown Space\n70 keyup Space\n");
  ASSERT_TRUE(sent);
  SceneObject* man = Desk::ManOf(game.scene.camera.target);
  ASSERT_TRUE(man);
  EXPECT_EQ(std::get<0>(*sent), man->IndexInParent());
  EXPECT_EQ(std::get<1>(*sent), StrokeDirection(game.scene.camera.position, man->WorldPosition()));
  EXPECT_NEAR(std::get<2>(*sent), 1.0f, 0.02f);
  EXPECT_EQ(test::TurnOf(match), Turn::MenRolling);
  EXPECT_FALSE(t.struck);  // the host strikes
}

}  // namespace
}  // namespace kv
