// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "ai/hit_strength.h"

#include "ai/ai_constants.h"
#include "util/math_util.h"

namespace kv {

using namespace ai;

// Example: distance 11, edge distance 3 and one man behind give 0.16 + 0.045 - 0.048 + 0 = 0.157,
// hence a strength of about 26.7.
StrengthTerms ComputeStrength(const CandidateHit& h) {
  StrengthTerms t;
  t.base = kStrengthBase;
  t.distance = h.distance / kDeskSize * kDistanceWeight;
  float b = h.edgeDistance;
  int n = h.ownBehind + h.opposingBehind;
  // Falls from 1 at the edge to 0 at distance 5, so the reductions below fade out with distance;
  // at 3 it is 0.4.
  float nearness = 1 - b / kFarEdgeLimit;
  if (b >= kFarEdgeLimit) {
    t.edge = b / kDeskSize * kFarEdgeWeight;  // a far edge asks for a harder hit
  } else if (b >= kNearEdgeLimit) {
    t.edge = nearness * kNearEdgeWeight;
    if (n == 1) t.edge += nearness * kSingleBehindWeight;
  } else {
    t.edge = nearness * kVeryNearEdgeWeight;
    t.nearEdge = true;
  }
  t.crowd = CrowdBonus(n);
  t.total = t.base + t.distance + t.edge + t.crowd;
  // The clamp precedes the scaling, which keeps the strength between 17 and 170.
  t.strength = ClampFloat(t.total, kTotalMin, kTotalMax) * kFullStrength * kComputerFactor;
  return t;
}

// A series of exactly 8 qualifies, while exactly 100 lost men do not.
bool IsHandicapped(int humanMenLost, int humanLine, int aiHitSeries, int humanMenOnDesk) {
  return humanMenLost < kHandicapLostLimit && humanLine <= kHandicapLineLimit &&
         (aiHitSeries >= kHandicapSeries || humanMenOnDesk == 1);
}

}  // namespace kv
