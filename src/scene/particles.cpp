// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "scene/particles.h"

#include <algorithm>
#include <cmath>

namespace kv {
namespace {

constexpr float kEvaporationTick = 0.1f;  // the evaporation share is kept per this many seconds
constexpr float kColourShift = 2.0f;      // inner colour to outer colour over half the life

Color Mix(const Color& a, const Color& b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
          a.w + (b.w - a.w) * t};
}

}  // namespace

// Brightness evaporates away and the flame tongue narrows as it rises.
FireLook LookOf(const FireParticle& p, const FireSettings& s) {
  float life = std::max(s.particleLife, 1e-3f);
  float left = std::clamp(1 - p.age / life, 0.0f, 1.0f);
  float kept = std::pow(std::clamp(s.fireEvaporation, 0.0f, 1.0f), p.age / kEvaporationTick);
  FireLook look{s.particleSize * p.scale * (0.5f + 0.5f * left),
                Mix(s.innerColor, s.outerColor, std::min(1.0f, p.age / life * kColourShift))};
  look.color.w *= std::clamp(s.fireDensity, 0.0f, 1.0f) * kept * left;
  return look;
}

}  // namespace kv
