// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// The person at this machine, with the mouse: the right button chooses a man
// (or what the camera looks at), dragging aims, the left button draws the cue
// and its release strikes; or with the keys, as keyboard_play.h says. Two
// people at one machine share the mouse and keys, so one seat plays both
// sides, each on its own turn; so do their controllers.
#include <optional>
#include <string>

#include "app/keyboard_play.h"
#include "app/pad_play.h"
#include "app/seat.h"
#include "platform/platform.h"
#include "presentation/status_line.h"
#include "util/math_util.h"

namespace kv {

class Game;
class SceneObject;

class PersonSeat final : public Seat {
 public:
  explicit PersonSeat(Game& game) : game_(game), keys_(*this, game), pad_(*this, game, keys_) {}

  bool TakesLocalInput() const override { return true; }

  // --- the mouse over the 3D view (window pixels)
  void MouseDown(MouseButton button, KeyModifiers mods, int x, int y);
  void MouseUp(MouseButton button, KeyModifiers mods, int x, int y);
  void MouseWheel(int delta);
  // Every frame: a drag with a button held orbits the camera, and the cue
  // follows a man the person may strike.
  void DragStep();

  // --- the keys that play (SDL key names), where the run has them
  void KeyDown(const std::string& key);
  // False when the release is left to the keys' commands (KeyCommands).
  bool KeyUp(const std::string& key);
  // Every frame: the arrows held and the sticks turn the aim and zoom.
  void HeldAimStep(double dt);

  // --- a game controller (SDL's names), any of them, as pad_play.h says
  // False when the release is left to the keys' commands (start, as Esc).
  bool PadButton(const std::string& button, bool down);
  void PadAxis(const std::string& axis, float value);

  // The person's draw as the strength meter shows it; none unless the person draws.
  std::optional<DrawReading> Draw() const;
  // Strikes the camera's target, if it is a man, with the given strength.
  void StrikeTarget(float strength, float loudness);
  // The cue behind the chosen man exactly when the person may strike him.
  void OfferCue();
  // Home, or a double right click on the grass: the desk as a match starts on it.
  void ReturnToDesk();

 private:
  // The keys and a controller choose, aim, draw and strike through the mouse's own paths.
  friend class KeyboardPlay;
  friend class PadPlay;
  using Hand = DrawHand;

  // The man is of the side to strike, and its seat is this machine's.
  bool MayStrike(const SceneObject* man) const;
  // The nearest drawable object under a window pixel; the desk's top is
  // looked through to what lies on it.
  SceneObject* PickAt(int x, int y, SceneObject* lookThrough = nullptr);
  // The right button's choice of the camera's target; returns what was picked.
  SceneObject* ChooseCameraTarget(int x, int y);
  // The right button's choice of a man: the camera turns to him, and the cue
  // stands behind him if he may be struck.
  void ChooseMan(SceneObject& man);
  // What the right button picked is the person's choice (the camera has it).
  void TakeChoice(SceneObject* picked);
  // The left press on the chosen man: the draw begins, or is refused.
  void BeginDraw(SceneObject* man, Hand hand);
  void StartDraw(SceneObject* man, Hand hand);
  // A left press while the person may not strike, or beside any man: the
  // player is told why, or what to do instead.
  void RefuseOutOfTurn();
  void RefuseMissedMan();
  // The left release: the draw in hand, if this hand began it, strikes.
  void ReleaseDraw(Hand hand);
  // The person's draw in hand is given up without a stroke, the cue back
  // where it waits; false when there was none.
  bool CancelDraw();
  // The person's draw in hand was begun by this hand.
  bool DrawsWith(Hand hand) const { return Draw() && drawnBy_ == hand; }
  // After the aim turned: the cue behind a man the person may strike.
  void CueFollowsAim();
  // A format-1 recording's right press on the chosen man, and left press.
  void OfferCueAsRecorded(SceneObject* picked);
  void BeginDrawAsRecorded(SceneObject* man);
  // A refused action says why, once while the same line is still shown.
  void Refuse(const char* text);
  void RefusePaused();

  Game& game_;
  Point prevCursor_;
  double lastGrassClick_ = -1;  // scene time of the last right click on the grass
  Hand drawnBy_ = Hand::Mouse;
  KeyboardPlay keys_;
  PadPlay pad_;
};

}  // namespace kv
