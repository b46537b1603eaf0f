// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "picture_noise.h"

#include <cmath>
#include <numbers>

namespace kv::assets {

namespace {

// Produces seeded pseudo-random values and 2D patterns that repeat after periodX and periodY
// units. Hash mixes a lattice cell and a seed into 32 bits, and wrapping the cell beforehand is
// what makes the patterns tile. PeriodicFbm sums octaves of PeriodicNoise, while PeriodicCells
// scatters one point per cell. These keep no state; Rng advances its own with each draw.
uint32_t Hash(int32_t x, int32_t y, uint32_t seed) {
  uint32_t h = seed * 0x9E3779B9u;
  h ^= static_cast<uint32_t>(x) * 0x85EBCA6Bu;
  h = (h << 13) | (h >> 19);
  h ^= static_cast<uint32_t>(y) * 0xC2B2AE35u;
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  return h;
}

int Wrap(int v, int period) {
  // The remainder takes the sign of v, so -1 with period 8 gives -1 and is moved up to 7.
  const int m = v % period;
  return m < 0 ? m + period : m;
}

double Fade(double t) { return t * t * t * (t * (t * 6 - 15) + 10); }

// Dot product of the corner's gradient (one of 16 directions) with the offset.
double CornerDot(int ix, int iy, double dx, double dy, int px, int py, uint32_t seed) {
  const uint32_t h = Hash(Wrap(ix, px), Wrap(iy, py), seed) & 15u;
  const double a = 2 * std::numbers::pi * h / 16.0;
  return std::cos(a) * dx + std::sin(a) * dy;
}

}  // namespace

uint64_t Rng::Next() {
  // splitmix64
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53, so the result can
// be 0 but never 1.
double Rng::Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }

double PeriodicNoise(double x, double y, int periodX, int periodY, uint32_t seed) {
  // Floor, not truncation, keeps the offsets from going negative: -0.25 lies in cell -1 at offset
  // 0.75.
  const double fx = std::floor(x), fy = std::floor(y);
  const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  const double dx = x - fx, dy = y - fy;
  const double n00 = CornerDot(ix, iy, dx, dy, periodX, periodY, seed);
  const double n10 = CornerDot(ix + 1, iy, dx - 1, dy, periodX, periodY, seed);
  const double n01 = CornerDot(ix, iy + 1, dx, dy - 1, periodX, periodY, seed);
  const double n11 = CornerDot(ix + 1, iy + 1, dx - 1, dy - 1, periodX, periodY, seed);
  const double u = Fade(dx), v = Fade(dy);
  const double a = n00 + (n10 - n00) * u;
  const double b = n01 + (n11 - n01) * u;
  return (a + (b - a) * v) * 1.41421356;  // the raw range is about ±0.71
}

double PeriodicFbm(double x, double y, int periodX, int periodY, int octaves, double gain,
                   uint32_t seed) {
  double sum = 0, amp = 1, norm = 0, scale = 1;
  for (int o = 0; o < octaves; ++o) {
    const int k = static_cast<int>(scale);
    // The periods grow with the frequency, so each octave still tiles over the original area.
    sum += amp * PeriodicNoise(x * scale, y * scale, periodX * k, periodY * k, seed + 101u * o);
    norm += amp;
    amp *= gain;
    scale *= 2;
  }
  // Dividing by the summed amplitudes, 1.75 for three octaves at gain 0.5, keeps the range
  // independent of the octave count. At least one octave is needed.
  return sum / norm;
}

CellDistances PeriodicCells(double x, double y, int periodX, int periodY, uint32_t seed) {
  const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
  CellDistances d{1e9, 1e9};
  for (int cy = iy - 1; cy <= iy + 1; ++cy) {
    for (int cx = ix - 1; cx <= ix + 1; ++cx) {
      const uint32_t h = Hash(Wrap(cx, periodX), Wrap(cy, periodY), seed);
      // The point is placed from the unwrapped cell, so distances stay right across the tile's
      // edge.
      const double px = cx + (h & 0xFFFF) / 65536.0, py = cy + (h >> 16) / 65536.0;
      const double dist = std::hypot(px - x, py - y);
      if (dist < d.f1) {
        d.f2 = d.f1;
        d.f1 = dist;
      } else if (dist < d.f2) {
        d.f2 = dist;
      }
    }
  }
  return d;
}

}  // namespace kv::assets
