// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// A whole hit with a game controller, through scripted pad input on the
// headless platform: which man is struck, which way and how hard.
#include "app/pad_play.h"

#include <gtest/gtest.h>

#include "app/keyboard_play.h"
#include "keyed_game.h"
#include "presentation/cue.h"

namespace kv {
namespace {

using test::ExpectStrength;
using test::KeyedGame;
using test::Level;
using test::TurnBetween;

// A stick's speed at this deflection, as a share of full speed.
double Share(float deflection) { return (deflection - pad::kDeadZone) / (1 - pad::kDeadZone); }

TEST(PadPlay, PadSequencesStrikeTheManTheWayAndTheStrengthTheyChose) {
  const std::string a = "100 pad press a\n190 pad release a\n";
  const std::string first = "0 pad press rightshoulder\n1 pad release rightshoulder\n";
  const std::vector<test::StrokeRow> rows = {
      {"right shoulder: the leftmost", first + a, 7, 0, 90, 0},
      {"the pad's right twice: the second",
       "0 pad press dpright\n1 pad release dpright\n2 pad press dpright\n3 pad release dpright\n" +
           a,
       6, 0, 90, 0},
      {"left shoulder from none: the rightmost; the pad's left: the next to him",
       "0 pad press leftshoulder\n1 pad release leftshoulder\n2 pad press dpleft\n"
       "3 pad release dpleft\n" +
           a,
       1, 0, 90, 0},
      {"the left stick fully left half a second",
       first + "10 pad axis leftx -1\n40 pad axis leftx 0\n" + a, 7, pad::kTurnRate / 2, 90, 0},
      {"the left stick 0.6 right a second, then the right stick fully up a half: nearer",
       first + "10 pad axis leftx 0.6\n70 pad axis leftx 0\n70 pad axis righty -1\n"
               "100 pad axis righty 0\n100 pad press a\n250 pad release a\n",
       7, -pad::kTurnRate * Share(0.6f), 150, static_cast<float>(-pad::kZoomRate / 2)},
      {"sticks within the dead zone: no turn, no zoom; the right stick down: farther",
       first +
           "10 pad axis leftx 0.15\n10 pad axis righty -0.19\n40 pad axis righty 1\n"
           "70 pad axis righty 0\n90 pad axis leftx 0\n" +
           a,
       7, 0, 90, static_cast<float>(pad::kZoomRate / 2)},
      {"B gives the first draw up; A again strikes",
       first + "20 pad press a\n40 pad press b\n41 pad release b\n60 pad release a\n" + a, 7, 0, 90,
       0},
      {"neither a mouse button nor Space let go strikes A's draw",
       "0 move 5 5\n" + first +
           "100 pad press a\n110 keydown Space\n120 press left\n130 release left\n"
           "140 keyup Space\n190 pad release a\n",
       7, 0, 90, 0},
  };
  test::ExpectStrokes(rows);
}

// The keys and a controller aiming the same way strike the same stroke:
// PageUp four times and Left held half a second, or the left shoulder four
// times and the stick fully left a quarter of a second.
TEST(PadPlay, APadStrikesAsTheKeysAimingTheSameWay) {
  static_assert(pad::kTurnRate == 2 * keyboard::kTurnRate);
  KeyedGame keys;
  keys.Play(
      "0 keydown PageUp\n1 keyup PageUp\n2 keydown PageUp\n3 keyup PageUp\n4 keydown PageUp\n"
      "5 keyup PageUp\n6 keydown PageUp\n7 keyup PageUp\n10 keydown Left\n40 keyup Left\n"
      "100 keydown Space\n190 keyup Space\n");
  KeyedGame pad;
  pad.Play(
      "0 pad press leftshoulder\n1 pad release leftshoulder\n2 pad press leftshoulder\n"
      "3 pad release leftshoulder\n4 pad press leftshoulder\n5 pad release leftshoulder\n"
      "6 pad press leftshoulder\n7 pad release leftshoulder\n10 pad axis leftx -1\n"
      "25 pad axis leftx 0\n100 pad press a\n190 pad release a\n");
  ASSERT_TRUE(keys.struck);
  ASSERT_TRUE(pad.struck);
  EXPECT_EQ(pad.struck->man, (ManId{Side::Black, 3}));
  EXPECT_EQ(pad.struck->man, keys.struck->man);
  EXPECT_NEAR(TurnBetween(Level(keys.struck->velocity), Level(pad.struck->velocity)), 0, 0.5);
  EXPECT_NEAR(Length(pad.struck->velocity), Length(keys.struck->velocity),
              0.01f * Length(keys.struck->velocity));
}

// A with no man chosen says why, as Space does.
TEST(PadPlay, APressThatCannotDrawSaysWhy) {
  KeyedGame t;
  t.Play("0 pad press a\n1 pad release a\n");
  EXPECT_EQ(t.Says("Choose a man: PgUp/PgDn"), 1);
  EXPECT_EQ(test::TurnOf(t.match), Turn::PersonToStrike);
}

// Start in a draw gives it up and does nothing else; otherwise it is Esc.
TEST(PadPlay, StartGivesADrawUpOrDoesWhatEscDoes) {
  KeyedGame t;
  Game& game = t.game;
  t.Play(
      "0 pad press rightshoulder\n1 pad release rightshoulder\n10 pad press a\n"
      "40 pad press start\n41 pad release start\n");
  EXPECT_EQ(test::TurnOf(game.match), Turn::PersonToStrike);
  EXPECT_FALSE(game.seats.person.Draw());
  EXPECT_TRUE(game.cue->IsShown());  // ready for the next draw
  EXPECT_FALSE(game.keys.QuitAsked());
  t.Play("0 pad release a\n1 pad press start\n2 pad release start\n");
  EXPECT_FALSE(t.struck);
  EXPECT_TRUE(game.menu.IsOpen());  // as Esc: the menu, which Start closes again
  t.Play("0 pad press start\n1 pad release start\n");
  EXPECT_FALSE(game.menu.IsOpen());
  EXPECT_FALSE(game.keys.QuitAsked());
}

}  // namespace
}  // namespace kv
