// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "scene/camera.h"

#include <algorithm>

#include "scene/scene_object.h"

namespace kv {

Vec3 Camera::LookAtPoint() const {
  return target ? target->WorldPosition() : position + Vec3{0, 0, -1};
}

Mat4 Camera::ViewMatrix() const {
  Vec3 f = Normalize(LookAtPoint() - position);
  if (LengthSquared(f) == 0) f = {0, 0, -1};
  Vec3 s = Cross(f, kUp);
  if (LengthSquared(s) < 1e-12f) s = {1, 0, 0};  // looking straight up or down
  s = Normalize(s);
  Vec3 u = Cross(s, f);
  Mat4 r;
  r.m = {s.x,
         u.x,
         -f.x,
         0,
         s.y,
         u.y,
         -f.y,
         0,
         s.z,
         u.z,
         -f.z,
         0,
         -Dot(s, position),
         -Dot(u, position),
         Dot(f, position),
         1};
  return r;
}

Frustum Camera::ComputeFrustum(int width, int height, float dpi) const {
  width = std::max(width, 1);
  height = std::max(height, 1);
  float m = static_cast<float>(std::max(width, height));
  float zNear = 2 * focalLength * dpi / (25.4f * m);
  float hx = width / (2 * m), hy = height / (2 * m);
  return {-hx, hx, -hy, hy, zNear, zNear + depthOfView};
}

}  // namespace kv
