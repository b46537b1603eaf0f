// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// The one perspective camera: an eye point that looks at a target object.
#include "util/vec.h"

namespace kv {

class SceneObject;

struct Frustum {
  float left, right, bottom, top, zNear, zFar;
};

class Camera {
 public:
  Vec3 position{0, 15, 38};
  SceneObject* target = nullptr;  // looked at and orbited; not owned
  float focalLength = 50;
  float depthOfView = 1000;  // the far plane lies this far beyond the near plane
  static constexpr Vec3 kUp{0, 1, 0};

  // Where the camera looks: the target's world position, or straight ahead
  // along -z when there is none.
  Vec3 LookAtPoint() const;
  // World-to-eye transform.
  Mat4 ViewMatrix() const;
  // Projection for a view of width x height pixels at dpi dots per inch.
  Frustum ComputeFrustum(int width, int height, float dpi) const;
};

}  // namespace kv
