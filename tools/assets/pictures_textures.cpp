// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The tiling surface textures: bark, water and the cue's wood.
#include <cmath>

#include "picture_encode.h"
#include "picture_noise.h"
#include "picture_relief.h"
#include "pictures.h"

namespace kv::assets {

namespace {

constexpr int kBarkSize = 256;
constexpr uint32_t kBarkSeed = 16;
constexpr int kWaterSize = 256;
constexpr uint32_t kWaterSeed = 2;
constexpr int kCueWidth = 512, kCueHeight = 64;
constexpr uint32_t kCueSeed = 7;

// Bark: long plates split by a network of furrows that run mostly up the
// trunk, with fibres along the plates, lit from the upper left.
Image PaintBark() {
  const int n = kBarkSize;
  constexpr int kColumns = 12, kRows = 2;  // plates: tall and narrow
  HeightField h(n, n);
  std::vector<double> furrowDepth(n * n), tint(n * n);
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      const double u = double(x) / n, v = double(y) / n;
      // A sideways warp keeps the plate borders from looking drawn by ruler.
      const double wx = 0.45 * PeriodicFbm(u * 6, v * 4, 6, 4, 3, 0.5, kBarkSeed + 1);
      const double wy = 0.45 * PeriodicFbm(u * 3, v * 2, 3, 2, 3, 0.5, kBarkSeed + 6);
      const CellDistances cell =
          PeriodicCells(u * kColumns + wx, v * kRows + wy, kColumns, kRows, kBarkSeed);
      const double edge = cell.f2 - cell.f1;
      const double plate = SmoothStep(0.01, 0.30, edge);  // 0 in the furrow
      const double fibre = PeriodicFbm(u * 64, v * 6, 64, 6, 3, 0.55, kBarkSeed + 2);
      const double lump = PeriodicFbm(u * 8, v * 8, 8, 8, 4, 0.5, kBarkSeed + 3);
      h.at(x, y) = plate * (1.0 + 0.25 * lump) + 0.16 * fibre;
      furrowDepth[y * n + x] = 1 - plate;
      tint[y * n + x] = PeriodicFbm(u * 4, v * 4, 4, 4, 3, 0.5, kBarkSeed + 5);
    }
  }
  const Color plateLow = Rgb255(104, 88, 72), plateHigh = Rgb255(150, 136, 118);
  const Color furrowColor = Rgb255(40, 30, 22), moss = Rgb255(92, 100, 66);
  const double lx = -0.45, ly = -0.4, lz = 0.8;
  Image img(n, n, 3);
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      const double light = h.Lambert(x, y, 6.0, lx, ly, lz);
      Color c = Mix(plateLow, plateHigh, SmoothStep(0.6, 1.2, h.at(x, y)));
      c = Mix(c, moss, 0.4 * SmoothStep(0.1, 0.5, tint[y * n + x]));
      c = Mix(c, furrowColor, SmoothStep(0.45, 0.97, furrowDepth[y * n + x]));
      img.Set(x, y, c * (0.55 + 0.55 * light));
    }
  }
  return img;
}

// Water: a gentle swell with small wind ripples on it. Slopes turned away
// pick up the sky's pale blue-green, the crests catch soft glints; every wave
// fits the tile a whole number of times.
Image PaintWater() {
  const int n = kWaterSize;
  struct Wave {
    int kx, ky;
    double amp, phase;
  };
  static constexpr Wave kWaves[] = {
      {1, 3, 0.22, 0.3},
      {-2, 3, 0.18, 1.7},
      {3, 5, 0.08, 2.9},
      {-1, 6, 0.06, 4.1},
  };
  HeightField h(n, n);
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      const double u = double(x) / n, v = double(y) / n;
      const double warp = 0.08 * PeriodicFbm(u * 3, v * 3, 3, 3, 3, 0.5, kWaterSeed + 2);
      double s = 0;
      for (const Wave& w : kWaves)
        s += w.amp * std::sin(2 * kPi * (w.kx * u + w.ky * (v + warp)) + w.phase);
      s += 0.30 * PeriodicFbm(u * 4, v * 5, 4, 5, 4, 0.5, kWaterSeed);
      // Ripples: sharp crests, as wind-driven ones have, stretched across the wind.
      const double ripple = PeriodicFbm(u * 10, v * 14, 10, 14, 3, 0.5, kWaterSeed + 1);
      s += 0.06 * (1 - std::abs(ripple));
      h.at(x, y) = s;
    }
  }
  const Color deep = Rgb255(22, 70, 100), shallow = Rgb255(40, 116, 132);
  const Color sky = Rgb255(120, 180, 196), glint = Rgb255(225, 245, 250);
  // Half-way vector to the light, tilted so glints sit on the wave fronts.
  const double hx = 0.2, hy = -0.45, hz = 0.87;
  Image img(n, n, 3);
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      double nx, ny, nz;
      h.Normal(x, y, 14.0, nx, ny, nz);
      const double facing = Clamp01((nz - 0.7) / 0.3);
      const double fresnel = std::pow(1 - facing, 2.0);
      Color c = Mix(shallow, deep, facing);
      c = Mix(c, sky, 0.6 * fresnel);
      const double shine = std::pow(std::max(0.0, nx * hx + ny * hy + nz * hz), 80.0);
      c = Mix(c, glint, Clamp01(shine * 0.75));
      img.Set(x, y, c);
    }
  }
  return img;
}

// The cue's wood, u (x) along the stick from the butt (x = 0) to the tip:
// a dark rosewood butt sleeve, a maple forearm with four dark points, a
// thin ring at the joint, the long pale maple shaft, a white ferrule and
// the blue leather tip. v (y) runs once around the stick and wraps.
Image PaintCue() {
  const int w = kCueWidth, hgt = kCueHeight;
  constexpr double kSleeveEnd = 0.20, kPointTip = 0.40, kJoint = 0.44, kJointWidth = 0.012;
  constexpr double kFerrule = 0.965, kTip = 0.985;
  constexpr int kPoints = 4;
  const Color maple = Rgb255(226, 196, 148), mapleDark = Rgb255(190, 150, 100);
  const Color rose = Rgb255(70, 28, 18), roseDark = Rgb255(34, 12, 8);
  const Color ivory = Rgb255(240, 234, 220), leather = Rgb255(60, 90, 150);
  const Color ring = Rgb255(20, 20, 20);
  Image img(w, hgt, 3);
  for (int y = 0; y < hgt; ++y) {
    for (int x = 0; x < w; ++x) {
      const double u = (x + 0.5) / w, v = (y + 0.5) / hgt;
      // Lengthwise grain: stretched noise warps thin growth lines around v.
      const double warp = PeriodicFbm(u * 6, v * 2, 6, 2, 3, 0.5, kCueSeed);
      const double lines = 0.5 + 0.5 * std::sin(2 * kPi * (v * 9 + warp * 1.6));
      const double fleck = PeriodicFbm(u * 96, v * 8, 96, 8, 2, 0.5, kCueSeed + 1);
      const double grain = std::pow(lines, 6.0) * 0.7 + 0.3 * (0.5 + 0.5 * fleck);
      const Color mapleWood = Mix(maple, mapleDark, 0.55 * grain);
      const Color roseWood = Mix(rose, roseDark, grain);
      // A point is a triangle in (u, v): wide at the sleeve, pointed toward
      // the tip. Its long shallow edges are antialiased by their distance in
      // pixels, or they would show as stairs.
      const double k = std::fmod(v * kPoints, 1.0);
      const double halfWidth = 0.38 * std::max(0.0, kPointTip - u) / (kPointTip - kSleeveEnd);
      const double inside = (halfWidth - std::abs(k - 0.5)) * hgt / kPoints;  // pixels
      const double point = u < kSleeveEnd ? 1.0 : Clamp01(inside + 0.5);
      Color c = Mix(mapleWood, roseWood, point);
      if (std::abs(u - kSleeveEnd) < kJointWidth * 0.6 || std::abs(u - kJoint) < kJointWidth)
        c = std::abs(u - kJoint) < kJointWidth * 0.35 ? ivory : ring;
      if (u >= kFerrule) c = ivory * (0.95 + 0.05 * fleck);
      if (u >= kTip) c = leather * (0.9 + 0.1 * fleck);
      img.Set(x, y, c);
    }
  }
  return img;
}

}  // namespace

std::vector<uint8_t> MakeBarkJpg() { return EncodeJpeg(PaintBark()); }
std::vector<uint8_t> MakeWaterJpg() { return EncodeJpeg(PaintWater()); }
std::vector<uint8_t> MakeCueJpg() { return EncodeJpeg(PaintCue()); }

}  // namespace kv::assets
