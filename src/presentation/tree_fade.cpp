// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "presentation/tree_fade.h"

#include <algorithm>
#include <cmath>

namespace kv {

namespace {

// Works out whether the tree's bounding box blocks the camera's view and eases an opacity towards
// faded or whole. Fit has to come first, because Hides answers false until there is a box. Hides
// tests in the tree's own coordinates, Step keeps the opacity from frame to frame, and
// FadedMaterial applies one to a copy of a material.
bool Inside(Vec3 p, Vec3 lo, Vec3 hi) {
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

// The segment from a to b meets the box (slabs, one axis at a time).
bool SegmentMeetsBox(Vec3 a, Vec3 b, Vec3 lo, Vec3 hi) {
  // Fractions of the way from a to b. Starting at 0 and 1 limits the test to the segment: from x =
  // -2 to 2, a box spanning -1 to 1 narrows them to 0.25 and 0.75.
  float enter = 0, leave = 1;
  const float from[3] = {a.x, a.y, a.z}, to[3] = {b.x, b.y, b.z};
  const float low[3] = {lo.x, lo.y, lo.z}, high[3] = {hi.x, hi.y, hi.z};
  for (int k = 0; k < 3; ++k) {
    float d = to[k] - from[k];
    // Along an axis the segment barely moves on, dividing by d would blow up, so its start alone
    // decides.
    if (std::fabs(d) < 1e-9f) {
      if (from[k] < low[k] || from[k] > high[k]) return false;
      continue;
    }
    float t1 = (low[k] - from[k]) / d, t2 = (high[k] - from[k]) / d;
    enter = std::max(enter, std::min(t1, t2));
    leave = std::min(leave, std::max(t1, t2));
    if (enter > leave) return false;
  }
  return true;
}

}  // namespace

void TreeFade::Fit(std::initializer_list<const Mesh*> meshes) {
  // Meshes without vertices leave this false, so an old box is never reused.
  fitted_ = false;
  for (const Mesh* m : meshes)
    for (Vec3 p : m->positions) {
      if (!fitted_) {
        lo_ = hi_ = p;
        fitted_ = true;
      }
      lo_ = {std::min(lo_.x, p.x), std::min(lo_.y, p.y), std::min(lo_.z, p.z)};
      hi_ = {std::max(hi_.x, p.x), std::max(hi_.y, p.y), std::max(hi_.z, p.z)};
    }
}

bool TreeFade::Hides(const Mat4& treeWorld, Vec3 eye, Vec3 target) const {
  if (!fitted_) return false;
  Mat4 toTree = treeWorld.AffineInverse();
  Vec3 e = toTree.TransformPoint(eye), t = toTree.TransformPoint(target);
  if (Inside(e, lo_, hi_)) return true;
  return !Inside(t, lo_, hi_) && SegmentMeetsBox(e, t, lo_, hi_);
}

bool TreeFade::Step(bool hidden, double dt) {
  float goal = hidden ? tree_fade::kFaded : 1.0f;
  float step = tree_fade::kRate * static_cast<float>(std::max(dt, 0.0));
  // Clamped at the goal, so it cannot overshoot: 1 down to 0.25 at 4 a second takes about 0.19 s.
  float next = opacity_ < goal ? std::min(goal, opacity_ + step) : std::max(goal, opacity_ - step);
  bool changed = next != opacity_;
  opacity_ = next;
  return changed;
}

Material FadedMaterial(const Material& whole, float opacity) {
  Material m = whole;
  if (opacity >= 1) return m;
  m.diffuse.w *= opacity;
  // The threshold shrinks with the alpha: at opacity 0.25, a texel of 0.5 against a test of 0.5
  // becomes 0.125 against 0.125 and still passes.
  m.alphaTest *= opacity;
  m.blend = true;
  return m;
}

}  // namespace kv
