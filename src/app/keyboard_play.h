// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// A whole hit with the keys alone, for the person's seat: PageUp and
// PageDown choose the person's men in turn as a right click does, Left and
// Right held turn the aim as a drag does, Up and Down held zoom as the wheel
// does, Space held draws the cue and its release strikes as the left button
// does, and Esc gives a draw up. Each goes through the mouse's own path.
#include <string>
#include <vector>

#include "app/draw_hand.h"

namespace kv {

class Game;
class PersonSeat;
class SceneObject;

namespace keyboard {
inline constexpr double kTurnRate = 45;  // degrees a second, Left or Right held
inline constexpr double kZoomRate = 8;   // wheel notches a second, Up or Down held
}  // namespace keyboard

class KeyboardPlay {
 public:
  KeyboardPlay(PersonSeat& seat, Game& game) : seat_(seat), game_(game) {}

  // A key went down (its repeats are no events).
  void KeyDown(const std::string& key);
  // A key came up; false when its release is left to the keys' commands.
  bool KeyUp(const std::string& key);
  // Every frame: the arrows held turn the aim and zoom.
  void Step(double dt);

 private:
  // A controller chooses, draws, turns and zooms as the keys do (pad_play.h).
  friend class PadPlay;

  // The person's men a press may strike now, from the left to the right as
  // seen from their end of the desk.
  std::vector<SceneObject*> MenInOrder() const;
  // PageDown (+1) and PageUp (-1): the next man of that order, round.
  void ChooseNext(int step);
  // Space: the draw begins on the chosen man, or is refused; only this
  // hand's release strikes it.
  void BeginDraw(DrawHand hand);
  // The aim turns so many degrees to the left, the cue following.
  void Turn(double degrees);
  // The camera zooms by so many wheel units (negative nearer); what makes no
  // whole unit yet is kept in due.
  void Zoom(double units, double& due);
  // The person is to strike: the side to move is played here, or, between
  // matches, is the computer's (the person's own men are his to choose then).
  bool PersonsTurn() const;

  PersonSeat& seat_;
  Game& game_;
  bool left_ = false, right_ = false, up_ = false, down_ = false;  // held
  bool escapeTaken_ = false;  // Esc gave a draw up: its release is no command
  double zoomDue_ = 0;        // wheel units held back until they make a whole one
};

}  // namespace kv
