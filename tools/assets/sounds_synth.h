// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// Small building blocks for the synthesised sounds. Everything is seeded and
// sample-exact, so a build makes the same samples every time.
#include <cmath>
#include <cstdint>
#include <numbers>

namespace kv::assets::synth {

// SplitMix64: tiny, and its output is fixed by the seed alone (the standard
// library's distributions are not the same from one library to the next).
class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed) {}
  uint64_t Next() {
    uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }
  // Uniform in [0, 1).
  double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
  double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }
  // White noise in [-1, 1).
  float Noise() { return static_cast<float>(2.0 * Unit() - 1.0); }

 private:
  uint64_t state_;
};

// Second-order filter (the audio-EQ-cookbook forms), direct form I.
class Biquad {
 public:
  static Biquad LowPass(double rate, double hz, double q) { return Make(rate, hz, q, Kind::Low); }
  static Biquad HighPass(double rate, double hz, double q) { return Make(rate, hz, q, Kind::High); }
  static Biquad BandPass(double rate, double hz, double q) { return Make(rate, hz, q, Kind::Band); }

  float operator()(float x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
    return static_cast<float>(y);
  }

 private:
  enum class Kind { Low, High, Band };
  static Biquad Make(double rate, double hz, double q, Kind kind) {
    const double w = 2 * std::numbers::pi * hz / rate;
    const double alpha = std::sin(w) / (2 * q), c = std::cos(w), a0 = 1 + alpha;
    Biquad f;
    switch (kind) {
      case Kind::Low: f.b0_ = f.b2_ = (1 - c) / 2 / a0, f.b1_ = (1 - c) / a0; break;
      case Kind::High: f.b0_ = f.b2_ = (1 + c) / 2 / a0, f.b1_ = -(1 + c) / a0; break;
      case Kind::Band: f.b0_ = alpha / a0, f.b1_ = 0, f.b2_ = -alpha / a0; break;
    }
    f.a1_ = -2 * c / a0;
    f.a2_ = (1 - alpha) / a0;
    return f;
  }
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

}  // namespace kv::assets::synth
