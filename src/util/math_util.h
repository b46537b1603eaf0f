// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// Clamping and stepping helpers shared by the camera, the cue and the opponent.
#include <cstdio>
#include <cstdlib>

#include "util/vec.h"

namespace kv {

// value limited to [lo, hi]; lo above hi is a programming error.
inline float ClampFloat(float value, float lo, float hi) {
  if (lo > hi) {
    std::fputs("Assertion failure\n", stderr);
    std::abort();
  }
  return value < lo ? lo : (value > hi ? hi : value);
}

// from moved by step towards goal (away from it for a negative step).
inline Vec3 MoveTowards(Vec3 from, Vec3 goal, float step) {
  return from + Normalize(goal - from) * step;
}

}  // namespace kv
