// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// The game's one random generator, seedable so a run can be reproduced.
#include <cstdint>
#include <random>

namespace kv {

class Random {
 public:
  explicit Random(uint64_t seed = 0) { Seed(seed); }
  void Seed(uint64_t seed) {
    seed_ = seed;
    engine_.seed(seed);
  }
  uint64_t SeedValue() const { return seed_; }
  // An integer in [0, n); 0 when n <= 0.
  int Int(int n) {
    if (n <= 0) return 0;
    return static_cast<int>(std::uniform_int_distribution<int>(0, n - 1)(engine_));
  }
  // A number in [0, 1).
  double Float() { return std::uniform_real_distribution<double>(0, 1)(engine_); }

 private:
  uint64_t seed_ = 0;
  std::mt19937_64 engine_;
};

}  // namespace kv
