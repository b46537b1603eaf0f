// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// The tree seen through: while its crown stands between the camera and what
// the camera looks at, or the camera is inside it, the bark and leaves fade,
// so the desk stays in view and picks go through to it.
#include <initializer_list>

#include "scene/material.h"
#include "util/mesh.h"
#include "util/vec.h"

namespace kv {

namespace tree_fade {
inline constexpr float kFaded = 0.25f;  // the opacity of a tree in the way
inline constexpr float kRate = 4;       // opacity a second, either way
}  // namespace tree_fade

class TreeFade {
 public:
  // The box the tree's meshes fill, in the tree's own coordinates.
  void Fit(std::initializer_list<const Mesh*> meshes);
  // The tree (placed by treeWorld) hides the target from the eye: the segment
  // between them crosses its box, or the eye is inside it. A target inside
  // the box is the tree itself, looked at, and is never hidden.
  bool Hides(const Mat4& treeWorld, Vec3 eye, Vec3 target) const;
  // One frame towards faded or whole; true when the opacity changed.
  bool Step(bool hidden, double dt);
  float opacity() const { return opacity_; }

 private:
  Vec3 lo_, hi_;
  bool fitted_ = false;
  float opacity_ = 1;
};

// A material as drawn at an opacity: blended, and alpha-tested so that the
// same texels pass as at full opacity.
Material FadedMaterial(const Material& whole, float opacity);

}  // namespace kv
