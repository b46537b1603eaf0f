// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// How hard and which way a person's draw strikes: one rule for the mouse at
// this machine and for a friend's strike over the network.
#include "util/vec.h"

namespace kv {

class Random;

namespace stroke {
// The weakest draw strikes with this share of full strength.
inline constexpr float kMinDraw = 0.1f;
// Now and then a stroke comes out a little off: 2 in 32, by this factor up or down.
inline constexpr int kPerturbChances = 32;
inline constexpr float kPerturbFactor = 1.15f;
// The stroke's upward part before it is made unit length.
inline constexpr float kLift = 0.3f;
}  // namespace stroke

struct DrawnStroke {
  float strength;
  float loudness;  // of its sound, 0 to 1
};

// The share of full strength a draw this far (0 to 1) gives.
float StrengthShare(float drawnFraction);
// What a released draw strikes with; it takes the random generator's draws
// for the stroke that comes out off.
DrawnStroke StrokeOfDraw(float drawnFraction, Random& random);
// From the eye through the man, lifted a little, at unit length.
Vec3 StrokeDirection(Vec3 eye, Vec3 man);

}  // namespace kv
