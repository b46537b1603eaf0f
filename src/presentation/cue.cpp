// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "presentation/cue.h"

#include <algorithm>

#include "scene/camera.h"
#include "scene/scene_object.h"

namespace kv {

namespace {
constexpr float kStartOffset = -0.3f;  // where a draw starts
constexpr float kRestOffset = -2.0f;   // where the cue waits
// The stick is pitched 11.37 degrees, its forward end lower.
constexpr Vec3 kModelUp{0, 0.9803846f, 0.1970939f};
}  // namespace

TCue1::TCue1(SceneObject& root, std::function<void(const char*)> error)
    : root_(root),
      holder_(root.AddChild("CueHolder")),
      model_(holder_.AddChild("CueModel")),
      error_(std::move(error)) {
  holder_.visible = false;
  model_.SetDirection({0, 0, 1});
  model_.SetUp(kModelUp);
  PlaceModel(kRestOffset);
}

TCue1::~TCue1() { root_.RemoveChild(holder_); }

void TCue1::PlaceModel(float offset) {
  offset_ = 0;
  model_.SetPosition({0, 0, 0});
  MoveModel(offset);
}

void TCue1::MoveModel(float d) {
  offset_ += d;
  model_.SetPosition(model_.Position() + model_.Direction() * d);
}

void TCue1::StartHit(Vec3 p) {
  holder_.SetPosition(p);
  DrawLeft = DrawTime;
  WaitLeft = WaitTime;
  Moving = true;
  holder_.visible = true;
  PlaceModel(kStartOffset);
}

float TCue1::HitPower() {
  if (DrawTime > 0) return 1 - std::clamp(DrawLeft / DrawTime, 0.0f, 1.0f);
  if (error_) error_("Error ! CueHit.");
  return 0.1f;
}

bool TCue1::Advance(double dt) {
  if (!Moving) return true;
  DrawLeft -= static_cast<float>(dt);
  if (DrawLeft > 0) {
    MoveModel(-static_cast<float>(dt) * DrawLength / DrawTime);
    return true;
  }
  WaitLeft -= static_cast<float>(dt);
  if (WaitLeft >= 0) return true;
  Moving = false;
  PlaceModel(kRestOffset);
  return false;
}

void TCue1::Aim(Vec3 at, Vec3 horizontal) {
  holder_.SetPosition(at);
  // Straight above or below the man there is no horizontal direction; keep the old one.
  if (LengthSquared(horizontal) > 1e-12f) holder_.SetOrientation(Normalize(horizontal), {0, 1, 0});
  PlaceModel(kRestOffset);
}

void TCue1::PlaceByCamera(const Camera& camera) {
  if (!camera.target) return;
  Vec3 p = camera.target->WorldPosition(), c = camera.position;
  Aim(p, {p.x - c.x, 0, p.z - c.z});
}

void TCue1::PlaceByDirection(Vec3 at, Vec3 from) { Aim(at, {at.x - from.x, 0, at.z - from.z}); }

void TCue1::Show(bool visible) {
  if (visible) {
    holder_.visible = true;
    return;
  }
  Moving = false;
  PlaceModel(kRestOffset);
  holder_.visible = false;
}

bool TCue1::IsShown() const { return holder_.visible; }

}  // namespace kv
