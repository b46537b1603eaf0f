// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "presentation/push_button.h"

#include "scene/scene_object.h"

namespace kv {

PushButton::PushButton(SceneObject& button)
    : cylinder(button), referencePoint(button.Position() + button.Direction()) {}

void PushButton::PressButton() {
  phaseTime = 0;
  pressing = true;
  active = true;
  // Saved on every press as the place to return to, so a press begun midway would make a half-sunk
  // position the rest.
  restPosition = cylinder.Position();
  // Half the duration covers the whole distance: after Click that is 1 unit in 0.75 s, about 1.33
  // units a second.
  speed = Distance(restPosition, referencePoint) / (duration / 2);
}

bool PushButton::Click() {
  if (active) return false;
  referencePoint = cylinder.Position() + Vec3{0, 1, 0};
  PressButton();
  return true;
}

void PushButton::Move(float s) {
  // Positive s moves away from the reference point; with that point above, this is down.
  Vec3 p = cylinder.Position(), r = referencePoint;
  cylinder.SetPosition(r + Normalize(p - r) * (Distance(p, r) + s));
}

PushButton::ButtonEvent PushButton::UpdateButton(float dt) {
  if (!active) return kNothing;
  if (pressing) {
    phaseTime += dt;
    if (phaseTime >= duration / 2) {
      pressing = false;
      return kFired;
    }
    Move(dt * speed);
    return kNothing;
  }
  phaseTime -= dt;
  if (phaseTime > 0) {
    Move(-dt * speed);
    return kNothing;
  }
  active = false;
  pressing = false;
  // Frame steps rarely add up evenly, so the saved position removes the drift.
  cylinder.SetPosition(restPosition);
  return kBackAtRest;
}

}  // namespace kv
