// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// A plain 8-bit picture (RGB or RGBA, rows top to bottom) and the colour
// arithmetic the picture makers share.
#include <algorithm>
#include <cstdint>
#include <numbers>
#include <vector>

namespace kv::assets {

// Colour arithmetic works in doubles where 1.0 is full intensity, and Image::Set brings the result
// down to 8 bits through ToByte. Image keeps interleaved bytes in one vector, row by row with no
// padding, and At turns a pixel position into a pointer to its first channel.
inline constexpr double kPi = std::numbers::pi;

// Linear-ish colour with channels in [0, 1]; kept unclamped until stored.
struct Color {
  double r = 0, g = 0, b = 0;
};

inline Color operator+(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
inline Color operator-(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b}; }
inline Color operator*(Color a, double k) { return {a.r * k, a.g * k, a.b * k}; }
inline Color Mix(Color a, Color b, double t) { return a + (b - a) * t; }
inline Color Rgb255(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0}; }

inline double Clamp01(double v) { return std::clamp(v, 0.0, 1.0); }
// Eases from 0 at e0 to 1 at e1, flat at both ends. e0 > e1 gives a falling ramp, but the two must
// differ. A quarter of the way gives 0.0625 * 2.5 = 0.156.
inline double SmoothStep(double e0, double e1, double x) {
  const double t = Clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}
// Adding 0.5 makes the truncating cast round to nearest: 0.5 becomes 128.
inline uint8_t ToByte(double v) { return static_cast<uint8_t>(Clamp01(v) * 255.0 + 0.5); }

class Image {
 public:
  Image(int width, int height, int channels)
      : width_(width),
        height_(height),
        channels_(channels),
        pixels_(static_cast<size_t>(width) * height * channels) {}

  int width() const { return width_; }
  int height() const { return height_; }
  int channels() const { return channels_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  std::vector<uint8_t>& pixels() { return pixels_; }

  uint8_t* At(int x, int y) {
    // With width 10 and 3 channels, (2, 1) is byte (10 + 2) * 3 = 36. x and y must lie inside the
    // picture.
    return pixels_.data() + (static_cast<size_t>(y) * width_ + x) * channels_;
  }
  const uint8_t* At(int x, int y) const {
    return pixels_.data() + (static_cast<size_t>(y) * width_ + x) * channels_;
  }
  void Set(int x, int y, Color c) {
    uint8_t* p = At(x, y);
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    if (channels_ == 4) p[3] = 255;
  }

 private:
  int width_, height_, channels_;
  std::vector<uint8_t> pixels_;
};

}  // namespace kv::assets
