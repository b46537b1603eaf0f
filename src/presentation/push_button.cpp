// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "presentation/push_button.h"

#include "scene/scene_object.h"

namespace kv {

PushButton::PushButton(SceneObject& cylinder)
    : Cylinder(cylinder), ReferencePoint(cylinder.Position() + cylinder.Direction()) {}

void PushButton::PressButton() {
  PhaseTime = 0;
  Pressing = true;
  Active = true;
  RestPosition = Cylinder.Position();
  Speed = Distance(RestPosition, ReferencePoint) / (Duration / 2);
}

bool PushButton::Click() {
  if (Active) return false;
  ReferencePoint = Cylinder.Position() + Vec3{0, 1, 0};
  PressButton();
  return true;
}

void PushButton::Move(float s) {
  Vec3 p = Cylinder.Position(), r = ReferencePoint;
  Cylinder.SetPosition(r + Normalize(p - r) * (Distance(p, r) + s));
}

PushButton::ButtonEvent PushButton::UpdateButton(float dt) {
  if (!Active) return kNothing;
  if (Pressing) {
    PhaseTime += dt;
    if (PhaseTime >= Duration / 2) {
      Pressing = false;
      return kFired;
    }
    Move(dt * Speed);
    return kNothing;
  }
  PhaseTime -= dt;
  if (PhaseTime > 0) {
    Move(-dt * Speed);
    return kNothing;
  }
  Active = false;
  Pressing = false;
  Cylinder.SetPosition(RestPosition);
  return kBackAtRest;
}

}  // namespace kv
