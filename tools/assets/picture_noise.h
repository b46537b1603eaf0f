// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// Seeded random numbers and gradient noise for the procedural pictures.
// Everything here is defined by its own arithmetic (no standard library
// distributions), so a seed gives the same picture with every toolchain.
#include <cstdint>

namespace kv::assets {

class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed) {}
  uint64_t Next();
  double Uniform();  // [0, 1)
  double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
  int Below(int n) { return n <= 0 ? 0 : static_cast<int>(Uniform() * n); }

 private:
  uint64_t state_;
};

// Gradient noise in about [-1, 1] on a unit lattice that wraps every
// periodX cells in x and periodY cells in y, so a picture that spans exactly
// one period in each direction repeats without a seam.
double PeriodicNoise(double x, double y, int periodX, int periodY, uint32_t seed);

// Sum of octaves of PeriodicNoise, each at twice the frequency (and twice the
// period, so the sum still wraps) and `gain` times the amplitude of the last.
// Normalised to about [-1, 1].
double PeriodicFbm(double x, double y, int periodX, int periodY, int octaves, double gain,
                   uint32_t seed);

// Cellular noise: one random feature point per lattice cell (wrapping like
// PeriodicNoise); f1 and f2 are the distances to the nearest and second
// nearest point, so f2 - f1 is 0 on the borders between cells.
struct CellDistances {
  double f1, f2;
};
CellDistances PeriodicCells(double x, double y, int periodX, int periodY, uint32_t seed);

}  // namespace kv::assets
