// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// How hard the computer strikes: a total built from the candidate's
// distances and the men behind its target, clamped and scaled.
#include "ai/hit_search.h"

namespace kv {

struct StrengthTerms {
  float base = 0, distance = 0, edge = 0, crowd = 0;
  float total = 0;        // T, before clamping
  float strength = 0;     // S, without the handicap
  bool nearEdge = false;  // the target is within 1 of its edge
};

StrengthTerms ComputeStrength(const CandidateHit& hit);

// The hit is made stronger in the human's favour: the human has not lost
// 100 men, has not advanced beyond line 4, and the computer has a long series
// or the human has one man left.
bool IsHandicapped(int humanMenLost, int humanLine, int aiHitSeries, int humanMenOnDesk);

}  // namespace kv
