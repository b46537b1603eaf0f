// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "util/vec.h"

namespace kv {

Mat4 Mat4::AffineInverse() const {
  Vec3 a = Column(0), b = Column(1), c = Column(2);
  Vec3 r0 = Cross(b, c), r1 = Cross(c, a), r2 = Cross(a, b);
  float det = Dot(a, r0);
  if (det == 0) return Identity();
  float inv = 1.0f / det;
  r0 *= inv;
  r1 *= inv;
  r2 *= inv;
  Vec3 t = Translation();
  Mat4 r;
  // Rows of the inverse 3x3 are r0, r1, r2.
  r.m = {r0.x, r1.x, r2.x, 0, r0.y,        r1.y,        r2.y,        0,
         r0.z, r1.z, r2.z, 0, -Dot(r0, t), -Dot(r1, t), -Dot(r2, t), 1};
  return r;
}

}  // namespace kv
