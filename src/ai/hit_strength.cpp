// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "ai/hit_strength.h"

#include "ai/ai_constants.h"
#include "util/math_util.h"

namespace kv {

using namespace ai;

StrengthTerms ComputeStrength(const THit1& h) {
  StrengthTerms t;
  t.base = kStrengthBase;
  t.distance = h.Distance / kDeskSize * kDistanceWeight;
  float b = h.BortDistance;
  int n = h.SvoiPomeh2 + h.ChujPomeh2;
  float nearness = 1 - b / kFarBortLimit;
  if (b >= kFarBortLimit) {
    t.bort = b / kDeskSize * kFarBortWeight;  // a far bort asks for a harder hit
  } else if (b >= kNearBortLimit) {
    t.bort = nearness * kNearBortWeight;
    if (n == 1) t.bort += nearness * kSingleBehindWeight;
  } else {
    t.bort = nearness * kVeryNearBortWeight;
    t.nearBort = true;
  }
  t.crowd = CrowdBonus(n);
  t.total = t.base + t.distance + t.bort + t.crowd;
  t.strength = ClampFloat(t.total, kTotalMin, kTotalMax) * kFullStrength * kComputerFactor;
  return t;
}

bool IsHandicapped(int humanMenLost, int humanLine, int aiHitSeries, int humanMenOnDesk) {
  return humanMenLost < kHandicapLostLimit && humanLine <= kHandicapLineLimit &&
         (aiHitSeries >= kHandicapSeries || humanMenOnDesk == 1);
}

}  // namespace kv
