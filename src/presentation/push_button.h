// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// A push button in the scene: a click sinks its cylinder into its box; at the
// bottom it fires, then rises back to exactly where it was.
#include "util/vec.h"

namespace kv {

class SceneObject;

class PushButton {
 public:
  enum ButtonEvent { kNothing = 0, kFired = 1, kBackAtRest = 2 };

  explicit PushButton(SceneObject& button);
  void PressButton();
  // One frame; fires in the frame the press reaches the bottom.
  ButtonEvent UpdateButton(float dt);
  // The click handler's part: refused while a press runs.
  bool Click();

  SceneObject& cylinder;
  bool active = false;
  bool pressing = false;
  float phaseTime = 0;
  float duration = 1.5f;
  Vec3 restPosition;
  Vec3 referencePoint;
  float speed = 0;

 private:
  void Move(float s);
};

}  // namespace kv
