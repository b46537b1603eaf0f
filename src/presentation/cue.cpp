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
constexpr float kDrawLength = 3.0f;    // how far a full draw takes it back
// The stick is pitched 11.37 degrees, its forward end lower.
constexpr Vec3 kModelUp{0, 0.9803846f, 0.1970939f};
}  // namespace

Cue::Cue(SceneObject& root)
    : root_(root), holder_(root.AddChild("CueHolder")), model_(holder_.AddChild("CueModel")) {
  holder_.visible = false;
  model_.SetDirection({0, 0, 1});
  model_.SetUp(kModelUp);
  PlaceModel(kRestOffset);
}

Cue::~Cue() { root_.RemoveChild(holder_); }

void Cue::PlaceModel(float offset) {
  offset_ = 0;
  model_.SetPosition({0, 0, 0});
  MoveModel(offset);
}

void Cue::MoveModel(float d) {
  offset_ += d;
  model_.SetPosition(model_.Position() + model_.Direction() * d);
}

void Cue::BeginDraw(Vec3 p) {
  holder_.SetPosition(p);
  holder_.visible = true;
  PlaceModel(kStartOffset);
}

void Cue::ShowDraw(float fraction) { PlaceModel(kStartOffset - fraction * kDrawLength); }

void Cue::EndDraw() { PlaceModel(kRestOffset); }

void Cue::Aim(Vec3 at, Vec3 horizontal) {
  holder_.SetPosition(at);
  // Straight above or below the man there is no horizontal direction; keep the old one.
  if (LengthSquared(horizontal) > 1e-12f) holder_.SetOrientation(Normalize(horizontal), {0, 1, 0});
  PlaceModel(kRestOffset);
}

void Cue::PlaceByCamera(const Camera& camera) {
  if (!camera.target) return;
  Vec3 p = camera.target->WorldPosition(), c = camera.position;
  Aim(p, {p.x - c.x, 0, p.z - c.z});
}

void Cue::PlaceByDirection(Vec3 at, Vec3 from) { Aim(at, {at.x - from.x, 0, at.z - from.z}); }

void Cue::Show(bool visible) {
  if (visible) {
    holder_.visible = true;
    return;
  }
  PlaceModel(kRestOffset);
  holder_.visible = false;
}

bool Cue::IsShown() const { return holder_.visible; }

}  // namespace kv
