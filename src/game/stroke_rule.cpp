// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "game/stroke_rule.h"

#include "ai/ai_constants.h"
#include "util/math_util.h"
#include "util/random.h"

namespace kv {

float StrengthShare(float drawnFraction) {
  return ClampFloat(drawnFraction, stroke::kMinDraw, 1.0f);
}

DrawnStroke StrokeOfDraw(float drawnFraction, Random& random) {
  float f = StrengthShare(drawnFraction) * ai::kFullStrength;
  if (random.Int(stroke::kPerturbChances) <= 1)
    f = random.Int(2) == 0 ? f * stroke::kPerturbFactor : f / stroke::kPerturbFactor;
  // The second value is the draw as given; the minimum and the cap of 1 apply to the strength
  // alone.
  return {f, drawnFraction};
}

Vec3 StrokeDirection(Vec3 eye, Vec3 man) {
  Vec3 d = man - eye;
  // Replaces the height difference before normalising, so how high the eye stands does not change
  // the direction.
  d.y = stroke::kLift;
  return Normalize(d);
}

}  // namespace kv
