// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// The person at this machine, with the mouse: the right button chooses a man
// (or what the camera looks at), dragging aims, the left button draws the cue
// and its release strikes. Two people at one machine share the mouse, so one
// seat plays both sides, each on its own turn.
#include <optional>

#include "app/seat.h"
#include "platform/platform.h"
#include "presentation/status_line.h"
#include "util/math_util.h"

namespace kv {

class Game;
class SceneObject;

class PersonSeat final : public Seat {
 public:
  explicit PersonSeat(Game& game) : game_(game) {}

  bool TakesLocalInput() const override { return true; }

  // --- the mouse over the 3D view (window pixels)
  void MouseDown(MouseButton button, KeyModifiers mods, int x, int y);
  void MouseUp(MouseButton button, KeyModifiers mods, int x, int y);
  void MouseWheel(int delta);
  // Every frame: a drag with a button held orbits the camera, and the cue
  // follows a man the person may strike.
  void DragStep();

  // The person's draw as the strength meter shows it; none unless the person draws.
  std::optional<DrawReading> Draw() const;
  // Strikes the camera's target, if it is a man, with the given strength.
  void StrikeTarget(float strength, float loudness);
  // The cue behind the chosen man exactly when the person may strike him.
  void OfferCue();
  // Home, or a double right click on the grass: the desk as a match starts on it.
  void ReturnToDesk();

 private:
  // The man is of the side to strike, and its seat is this machine's.
  bool MayStrike(const SceneObject* man) const;
  // The nearest drawable object under a window pixel; the desk's top is
  // looked through to what lies on it.
  SceneObject* PickAt(int x, int y, SceneObject* lookThrough = nullptr);
  // The right button's choice of the camera's target; returns what was picked.
  SceneObject* ChooseCameraTarget(int x, int y);
  // A format-1 recording's right press on the chosen man, and left press.
  void OfferCueAsRecorded(SceneObject* picked);
  void BeginDrawAsRecorded(SceneObject* man);
  // A refused action says why, once while the same line is still shown.
  void Refuse(const char* text);

  Game& game_;
  Point prevCursor_;
  double lastGrassClick_ = -1;  // scene time of the last right click on the grass
};

}  // namespace kv
