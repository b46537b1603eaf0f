// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "ai/geometry.h"

#include <algorithm>

#include "ai/ai_constants.h"

namespace kv::ai {

namespace {
// Lines 100 long meeting a edge at a glancing angle lose the crossing to float
// cancellation in the determinant, so the pair search works in double.
struct D3 {
  double x, y, z;
  D3(Vec3 v) : x(v.x), y(v.y), z(v.z) {}
  D3(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}
  D3 operator+(D3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  D3 operator-(D3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  D3 operator*(double s) const { return {x * s, y * s, z * s}; }
  Vec3 ToVec3() const { return {float(x), float(y), float(z)}; }
};
double Dot(D3 a, D3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double Clamp01(double t) { return std::clamp(t, 0.0, 1.0); }
}  // namespace

SegmentPoints NearestPointsOfSegments(Vec3 a0, Vec3 a1, Vec3 b0, Vec3 b1) {
  D3 p1 = a0, p2 = b0;
  D3 u = D3(a1) - p1, v = D3(b1) - p2, r = p1 - p2;
  double a = Dot(u, u), e = Dot(v, v), b = Dot(u, v);
  double c = Dot(u, r), f = Dot(v, r);
  double denom = a * e - b * b;
  double s = 0, t = 0;
  if (denom < kParallelThreshold) {
    t = e > 0 ? Clamp01(f / e) : 0;
  } else {
    // Clamped parametric method with s and t kept as numerators over their
    // denominators until the end: the divisions no longer wait on each other.
    double sNum = b * f - c * e, tNum = a * f - b * c, tDen = denom;
    if (sNum <= 0) {
      tNum = f;
      tDen = e;
    } else if (sNum >= denom) {
      s = 1;
      tNum = f + b;
      tDen = e;
    } else {
      s = sNum / denom;
    }
    if (tNum < 0) {
      s = Clamp01(-c / a);
    } else if (tNum > tDen) {
      t = 1;
      s = Clamp01((b - c) / a);
    } else {
      t = tNum / tDen;
    }
  }
  return {(p1 + u * s).ToVec3(), (p2 + v * t).ToVec3()};
}

}  // namespace kv::ai
