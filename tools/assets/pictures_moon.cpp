// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The full moon: bright highlands, the dark maria of the near side, craters
// with rays, and a gentle darkening towards the limb, on pure black (the
// game keys black out).
#include <cmath>

#include "picture_encode.h"
#include "picture_moon.h"
#include "picture_noise.h"
#include "pictures.h"

namespace kv::assets {

namespace {

constexpr int kMoonSize = 256;
constexpr double kMoonRadius = 0.94;  // of half the picture: a black margin all round
constexpr uint32_t kMoonSeed = 5;
constexpr int kSmallCraters = 260;
// Darkest channel value inside the disc: black would be keyed out as a hole.
constexpr double kInsideFloor = 8 / 255.0;

// A mare as a noisy ellipse in disc coordinates (x right, y down, radius 1).
struct Mare {
  double x, y, rx, ry, darkness;
};
// Roughly the near side's pattern, so the face reads as our moon.
constexpr Mare kMaria[] = {
    {-0.33, -0.34, 0.30, 0.25, 1.0},   // Imbrium
    {0.14, -0.40, 0.15, 0.15, 0.95},   // Serenitatis
    {0.30, -0.10, 0.22, 0.18, 1.0},    // Tranquillitatis
    {0.66, -0.30, 0.11, 0.09, 1.0},    // Crisium
    {0.55, 0.16, 0.12, 0.16, 0.85},    // Fecunditatis
    {0.33, 0.28, 0.09, 0.09, 0.8},     // Nectaris
    {-0.62, -0.05, 0.24, 0.40, 0.85},  // Procellarum
    {-0.38, 0.12, 0.26, 0.22, 0.75},   // Procellarum, south
    {-0.18, 0.36, 0.16, 0.12, 0.8},    // Nubium
    {-0.47, 0.40, 0.09, 0.08, 0.85},   // Humorum
    {-0.05, -0.70, 0.34, 0.09, 0.6},   // Frigoris
    {0.00, -0.14, 0.10, 0.08, 0.8},    // Vaporum
};

struct Crater {
  double x, y, r, rays;
};
// Young bright craters with ray systems: Tycho, Copernicus, Kepler, Aristarchus.
constexpr Crater kRayCraters[] = {
    {-0.10, 0.70, 0.045, 1.0},
    {-0.26, -0.14, 0.04, 0.55},
    {-0.50, -0.10, 0.022, 0.35},
    {-0.62, -0.32, 0.018, 0.3},
};

double MariaDarkness(double x, double y) {
  double m = 0;
  const double edgeNoise = 0.5 * PeriodicFbm((x + 1) * 4, (y + 1) * 4, 8, 8, 5, 0.6, kMoonSeed);
  const double mottle = PeriodicFbm((x + 1) * 8, (y + 1) * 8, 16, 16, 3, 0.5, kMoonSeed + 2);
  for (const Mare& mare : kMaria) {
    const double dx = (x - mare.x) / mare.rx, dy = (y - mare.y) / mare.ry;
    const double d = std::sqrt(dx * dx + dy * dy) + edgeNoise;
    m = std::max(m, mare.darkness * (1 - SmoothStep(0.6, 1.2, d)));
  }
  return m * (0.85 + 0.3 * mottle);
}

// Brightness change from one crater at (x, y): a dark floor, a bright rim
// lit a little more on the sunward side, and optional rays.
double CraterShade(const Crater& c, double x, double y) {
  const double dx = x - c.x, dy = y - c.y;
  const double d = std::sqrt(dx * dx + dy * dy) / c.r;
  double s = 0;
  if (d < 1.35) {
    const double floor = -0.07 * (1 - SmoothStep(0.55, 0.9, d));
    const double rim = 0.10 * std::exp(-std::pow((d - 0.95) / 0.2, 2));
    const double side = d > 0 ? (-dx - dy) / (d * c.r) * 0.5 : 0;  // sun from upper left
    s += floor + rim * (1 + 0.6 * side);
  }
  if (c.rays > 0 && d > 0.8) {
    const double angle = std::atan2(dy, dx);
    double streak = 0;
    for (int k = 0; k < 5; ++k)
      streak += std::pow(std::abs(std::sin(angle * (7 + 4 * k) + k)), 40.0);
    s += c.rays * 0.22 * std::min(1.0, streak) * std::exp(-(d - 0.8) / 5.0) +
         c.rays * 0.35 * std::exp(-(d - 0.8) / 0.8);
  }
  return s;
}

}  // namespace

Image PaintMoonDisc(int size) {
  Rng rng(kMoonSeed);
  std::vector<Crater> craters;
  for (int i = 0; i < kSmallCraters; ++i) {
    // Many small craters, few large ones.
    const double r = 0.008 + 0.06 * std::pow(rng.Uniform(), 4.0);
    const double a = rng.Range(0, 2 * kPi), d = std::sqrt(rng.Uniform()) * 0.97;
    craters.push_back({d * std::cos(a), d * std::sin(a), r, 0});
  }
  craters.insert(craters.end(), std::begin(kRayCraters), std::end(kRayCraters));

  const Color highland = Rgb255(222, 220, 210), mare = Rgb255(118, 120, 124);
  Image img(size, size, 3);
  const double half = size / 2.0;
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      const double x = (px + 0.5 - half) / (half * kMoonRadius);
      const double y = (py + 0.5 - half) / (half * kMoonRadius);
      const double r2 = x * x + y * y;
      if (r2 > 1) {
        img.Set(px, py, {0, 0, 0});
        continue;
      }
      // Features near the limb are foreshortened: look them up on the sphere.
      const double mu = std::sqrt(1 - r2);
      const double grain = PeriodicFbm((x + 1) * 16, (y + 1) * 16, 32, 32, 4, 0.6, kMoonSeed + 1);
      Color c = Mix(highland, mare, MariaDarkness(x, y));
      double shade = 1 + 0.10 * grain;
      for (const Crater& cr : craters) shade += CraterShade(cr, x, y) * (0.4 + 0.6 * mu);
      const double limb = 0.72 + 0.28 * std::pow(mu, 0.6);
      c = c * (shade * limb);
      c = {std::max(c.r, kInsideFloor), std::max(c.g, kInsideFloor), std::max(c.b, kInsideFloor)};
      img.Set(px, py, c);
    }
  }
  return img;
}

std::vector<uint8_t> MakeMoonBmp() { return EncodeBmp24(PaintMoonDisc(kMoonSize)); }

}  // namespace kv::assets
