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

  explicit PushButton(SceneObject& cylinder);
  void PressButton();
  // One frame; fires in the frame the press reaches the bottom.
  ButtonEvent UpdateButton(float dt);
  // The click handler's part: refused while a press runs.
  bool Click();

  SceneObject& Cylinder;
  bool Active = false;
  bool Pressing = false;
  float PhaseTime = 0;
  float Duration = 1.5f;
  Vec3 RestPosition;
  Vec3 ReferencePoint;
  float Speed = 0;

 private:
  void Move(float s);
};

}  // namespace kv
