// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// Nearest points on segments, for the hit search's paths and edge crossings.
#include <algorithm>

#include "util/vec.h"

namespace kv::ai {

// The point of segment ab nearest to p; a itself when the segment has no length.
// Inline: the search asks this for every man against every path.
inline Vec3 NearestPointOnSegment(Vec3 p, Vec3 a, Vec3 b) {
  Vec3 ab = b - a;
  float len2 = LengthSquared(ab);
  if (len2 <= 0) return a;
  return a + ab * std::clamp(Dot(p - a, ab) / len2, 0.0f, 1.0f);
}

struct SegmentPoints {
  Vec3 onFirst;
  Vec3 onSecond;
};

// The closest pair of points of segments a0a1 and b0b1. When the two count
// as parallel (or either has no length) the first segment's start is its point.
SegmentPoints NearestPointsOfSegments(Vec3 a0, Vec3 a1, Vec3 b0, Vec3 b1);

}  // namespace kv::ai
