// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "scene/scene_object.h"

#include <cmath>

namespace kv {

namespace {
// A vector perpendicular to d in the plane of d and hint; any perpendicular if
// the two are parallel.
Vec3 Perpendicular(Vec3 d, Vec3 hint) {
  // Removes from hint its part along d, which must be unit length: d = (0, 0, 1) and hint = (0, 1,
  // 1) leave (0, 1, 0).
  Vec3 p = hint - d * Dot(hint, d);
  if (LengthSquared(p) < 1e-12f) {
    // The hint is no use here, so an axis well away from d replaces it: y, or z when d is itself
    // nearly vertical.
    Vec3 other = std::fabs(d.y) < 0.9f ? Vec3{0, 1, 0} : Vec3{0, 0, 1};
    p = other - d * Dot(other, d);
  }
  return Normalize(p);
}
}  // namespace

SceneObject::SceneObject(std::string name, Shape s) : shape(std::move(s)), name_(std::move(name)) {}
SceneObject::~SceneObject() = default;

SceneObject& SceneObject::AddChild(std::unique_ptr<SceneObject> child) {
  // Must come before the move, which leaves child empty.
  child->parent_ = this;
  children_.push_back(std::move(child));
  return *children_.back();
}

SceneObject& SceneObject::AddChild(std::string name, Shape s) {
  return AddChild(std::make_unique<SceneObject>(std::move(name), std::move(s)));
}

void SceneObject::RemoveChild(SceneObject& child) {
  // Matched by address among direct children; anything else is left alone. The caller's reference
  // dangles once its object is erased.
  std::erase_if(children_,
                [&](const std::unique_ptr<SceneObject>& c) { return c.get() == &child; });
}

int SceneObject::IndexInParent() const {
  if (!parent_) return -1;
  for (size_t i = 0; i < parent_->children_.size(); ++i)
    if (parent_->children_[i].get() == this) return static_cast<int>(i);
  return -1;
}

SceneObject* SceneObject::Find(const std::string& name) {
  // The object itself comes first, then its children in order, so with duplicate names the first
  // one met wins.
  if (name_ == name) return this;
  for (auto& c : children_)
    if (SceneObject* f = c->Find(name)) return f;
  return nullptr;
}

bool SceneObject::EffectivelyVisible() const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (!o->visible) return false;
  return true;
}

void SceneObject::SetDirection(Vec3 d) {
  direction_ = Normalize(d);
  // The old up is the hint, so the object rolls no more than the new direction demands.
  up_ = Perpendicular(direction_, up_);
}

void SceneObject::SetUp(Vec3 u) {
  up_ = Normalize(u);
  direction_ = Perpendicular(up_, direction_);
}

void SceneObject::SetOrientation(Vec3 direction, Vec3 up) {
  direction_ = Normalize(direction);
  up_ = Perpendicular(direction_, up);
}

void SceneObject::Pitch(float degrees) {
  // Local x, taken before either vector changes, because both must turn about the same axis.
  Vec3 right = Normalize(Cross(up_, direction_));
  float a = degrees * static_cast<float>(M_PI) / 180.0f;
  // Rotating about -right tips the direction towards up for positive angles.
  direction_ = Normalize(RotateAbout(direction_, -right, a));
  up_ = Normalize(RotateAbout(up_, -right, a));
}

void SceneObject::SetPose(const Mat4& rigid) {
  position_ = rigid.Translation();
  direction_ = Normalize(rigid.Column(2));
  up_ = Perpendicular(direction_, rigid.Column(1));
}

Mat4 SceneObject::LocalMatrix() const {
  // Only two axes are stored; the third follows from them: up (0, 1, 0) and direction (0, 0, 1)
  // give x = (1, 0, 0).
  Vec3 x = Normalize(Cross(up_, direction_));
  return Mat4::FromAxes(x * scale_.x, up_ * scale_.y, direction_ * scale_.z, position_);
}

Mat4 SceneObject::WorldMatrix() const {
  // The parent's matrix stands on the left, so a point passes through the local placement first.
  // Nothing is cached: each call walks up to the root.
  return parent_ ? parent_->WorldMatrix() * LocalMatrix() : LocalMatrix();
}

Vec3 SceneObject::WorldPosition() const {
  // The object's own rotation and scale leave its origin in place, so the parent's matrix is
  // enough.
  return parent_ ? parent_->WorldMatrix().TransformPoint(position_) : position_;
}

}  // namespace kv
