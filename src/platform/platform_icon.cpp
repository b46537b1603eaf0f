// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/platform_icon.h"

#include <algorithm>
#include <cmath>

namespace kv {
namespace {

// The design's own units: a 256 x 256 square (as in tools/assets/icon.cpp).
constexpr double kDesign = 256;
constexpr double kBoardEdge = 8, kBoardFar = 248, kBoardCorner = 36, kSquare = 60;
constexpr double kTilt = 0.55;  // a man seen from above and a little in front
constexpr double kRimDepth = 0.45, kRingRadius = 0.7, kRingWidth = 0.08, kRingAlpha = 0.6;
constexpr int kSamples = 4;  // per pixel and axis, for smooth edges

struct Colour {
  double r, g, b;
};
constexpr Colour kWhiteSquare{1, 1, 1}, kBlueSquare{0.05, 0.15, 0.85};

struct Man {
  double cx, cy, r;
  Colour top, rim;
};
constexpr Man kMen[] = {{92, 150, 62, {0.95, 0.1, 0.1}, {0.55, 0.02, 0.02}},
                        {170, 96, 56, {0.96, 0.96, 0.93}, {0.6, 0.6, 0.58}}};

struct Sample {
  double r = 0, g = 0, b = 0, a = 0;  // premultiplied
  // Lays c on top of what is there, so callers paint from back to front; an alpha of 1 replaces
  // the earlier colour.
  void Over(Colour c, double alpha) {
    r = c.r * alpha + r * (1 - alpha), g = c.g * alpha + g * (1 - alpha);
    b = c.b * alpha + b * (1 - alpha), a = alpha + a * (1 - alpha);
  }
};

bool InBoard(double x, double y) {
  const double lo = kBoardEdge + kBoardCorner, hi = kBoardFar - kBoardCorner;
  if (x < kBoardEdge || x > kBoardFar || y < kBoardEdge || y > kBoardFar) return false;
  // How far the point lies outside the inner square from 44 to 212, zero within it, so the radius
  // matters only in the corners: (10, 10) gives 34 both ways, and 2312 exceeds 1296, so it is off
  // the board.
  const double dx = std::max({lo - x, 0.0, x - hi}), dy = std::max({lo - y, 0.0, y - hi});
  return dx * dx + dy * dy <= kBoardCorner * kBoardCorner;
}

// In the man's own units: its top is the unit circle, its rim the same circle
// lowered by kRimDepth, with the band between them.
void PaintMan(const Man& m, double x, double y, Sample& s) {
  // Dividing y by the tilt too turns the flattened ellipse into a unit circle: a radius of 62
  // reaches only 34.1 units up and down.
  const double u = (x - m.cx) / m.r, v = (y - m.cy) / (m.r * kTilt);
  const double lowered = v - kRimDepth;
  // The rim comes first so that the top, painted next, hides the part behind it.
  if (u * u + lowered * lowered <= 1 || (std::abs(u) <= 1 && v >= 0 && v <= kRimDepth))
    s.Over(m.rim, 1);
  if (u * u + v * v <= 1) s.Over(m.top, 1);
  // The ring covers distances from 0.66 to 0.74 and lets some of the top show through.
  if (std::abs(std::hypot(u, v) - kRingRadius) <= kRingWidth / 2) s.Over(m.rim, kRingAlpha);
}

}  // namespace

std::vector<uint8_t> PaintWindowIcon() {
  std::vector<uint8_t> pixels(static_cast<size_t>(kWindowIconSize) * kWindowIconSize * 4);
  const double unit = kDesign / kWindowIconSize;
  for (int py = 0; py < kWindowIconSize; ++py)
    for (int px = 0; px < kWindowIconSize; ++px) {
      Sample sum;
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
          // Samples sit at the centres of a 4 x 4 grid: with 4 design units to a pixel, the first
          // pixel is sampled at 0.5, 1.5, 2.5 and 3.5.
          const double x = (px + (sx + 0.5) / kSamples) * unit;
          const double y = (py + (sy + 0.5) / kSamples) * unit;
          Sample s;
          if (InBoard(x, y)) {
            const int col = static_cast<int>((x - kBoardEdge) / kSquare);
            const int row = static_cast<int>((y - kBoardEdge) / kSquare);
            s.Over((row + col) % 2 ? kBlueSquare : kWhiteSquare, 1);
          }
          // Array order is depth order: where the men overlap, the later one covers the earlier.
          for (const Man& m : kMen) PaintMan(m, x, y, s);
          sum.r += s.r, sum.g += s.g, sum.b += s.b, sum.a += s.a;
        }
      uint8_t* out = &pixels[(static_cast<size_t>(py) * kWindowIconSize + px) * 4];
      const double a = sum.a / (kSamples * kSamples);
      const auto channel = [&](double premultiplied) {
        // Dividing by the summed alpha undoes the premultiplying, so edge pixels keep their full
        // colour: 8 of 16 samples in opaque white give 255 with alpha 128. A pixel without
        // coverage becomes 0 instead of dividing by zero.
        return static_cast<uint8_t>(
            std::lround(std::clamp(sum.a > 0 ? premultiplied / sum.a : 0.0, 0.0, 1.0) * 255));
      };
      out[0] = channel(sum.r), out[1] = channel(sum.g), out[2] = channel(sum.b);
      out[3] = static_cast<uint8_t>(std::lround(a * 255));
    }
  return pixels;
}

}  // namespace kv
