// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// A whole hit with a game controller, for the person's seat, through the
// keys' own paths (keyboard_play.h): the shoulder buttons and the pad's left
// and right choose the person's men in turn as PageUp and PageDown do, the
// left stick's x turns the aim and the right stick's y zooms, each as fast
// as it is pushed over, A held draws the cue and its release strikes, B gives
// a draw up, and Start does what Esc does. Any controller plays the side to
// play; a stick's last position counts, whichever controller moved it.
#include <string>

#include "app/draw_hand.h"

namespace kv {

class Game;
class KeyboardPlay;
class PersonSeat;

namespace pad {
inline constexpr double kTurnRate = 90;  // degrees a second, the left stick fully over
inline constexpr double kZoomRate = 8;   // wheel notches a second, the right stick fully over
// A stick nearer its centre than this is at rest: few come back to exactly none.
inline constexpr float kDeadZone = 0.2f;
}  // namespace pad

class PadPlay {
 public:
  PadPlay(PersonSeat& seat, Game& game, KeyboardPlay& keys)
      : seat_(seat), game_(game), keys_(keys) {}

  // A button went down or up; false when its release is left to the keys'
  // commands (Start's, as Esc's).
  bool Button(const std::string& button, bool down);
  // A stick or trigger moved, -1 to 1.
  void Axis(const std::string& axis, float value);
  // Every frame: the sticks turn the aim and zoom.
  void Step(double dt);

 private:
  PersonSeat& seat_;
  Game& game_;
  KeyboardPlay& keys_;
  double turn_ = 0, zoom_ = 0;  // the sticks beyond the dead zone, -1 to 1
  bool startTaken_ = false;     // Start gave a draw up: its release is no command
  double zoomDue_ = 0;          // wheel units held back until they make a whole one
};

}  // namespace kv
