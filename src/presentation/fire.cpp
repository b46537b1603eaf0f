// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "presentation/fire.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "scene/scene_object.h"

namespace kv {
namespace {

constexpr float kSpeedLow = 0.6f;    // a new particle's share of the initial speed, at least
constexpr float kJitter = 0.3f;      // sideways wander of a new particle, units per second
constexpr float kSizeSpread = 0.3f;  // sizes differ by up to this share, so the flames flicker
constexpr float kDriftEase = 1.5f;   // how fast the speed turns into the steady drift, per second
constexpr int kMaxEmissionsPerFrame = 64;  // a long stall does not flood the fire at once

// splitmix64: small, fast and good enough for flames.
uint64_t Next(uint64_t& state) {
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
float Unit(uint64_t& state) { return static_cast<float>(Next(state) >> 40) / 16777216.0f; }
float Signed(uint64_t& state) { return 2 * Unit(state) - 1; }

void Emit(FireCloud& c, Vec3 at) {
  const FireSettings& s = c.settings;
  if (s.maxParticles <= 0) return;
  // Full: the oldest burns out early. Particles are kept in the order they
  // were born, so it is the first.
  if (static_cast<int>(c.particles.size()) >= s.maxParticles)
    c.particles.erase(c.particles.begin());
  uint64_t& r = c.rngState;
  float angle = 2 * std::numbers::pi_v<float> * Unit(r);
  float dist = s.fireRadius * std::sqrt(Unit(r));
  Vec3 out{std::cos(angle), 0, std::sin(angle)};
  FireParticle p;
  p.scale = 1 + kSizeSpread * Signed(r);
  p.position = at + out * dist;
  p.velocity = s.initialDirection * (kSpeedLow + (1 - kSpeedLow) * Unit(r)) + out * s.fireCrown +
               Vec3{Signed(r), 0, Signed(r)} * kJitter;
  c.particles.push_back(p);
}

}  // namespace

FireCloud MakeFireCloud(const SceneObject& reference, const FireSettings& settings, uint64_t seed) {
  FireCloud c;
  c.reference = &reference;
  c.settings = settings;
  c.rngState = seed;
  c.particles.reserve(static_cast<size_t>(std::max(settings.maxParticles, 0)));
  return c;
}

void AdvanceFire(FireCloud& c, double dt) {
  if (!(dt > 0)) return;
  const FireSettings& s = c.settings;
  float step = static_cast<float>(dt);
  float ease = std::min(1.0f, kDriftEase * step);
  for (FireParticle& p : c.particles) {
    p.age += step;
    p.position += p.velocity * step;
    p.velocity += (s.fireDirection - p.velocity) * ease;
  }
  std::erase_if(c.particles, [&](const FireParticle& p) { return p.age >= s.particleLife; });

  if (c.disabled || !c.reference) {
    c.sinceEmission = 0;
    return;
  }
  int emissions = 1;
  if (s.useInterval) {
    c.sinceEmission += dt;
    emissions = 0;
    if (s.particleInterval > 0) {
      while (c.sinceEmission >= s.particleInterval && emissions < kMaxEmissionsPerFrame) {
        c.sinceEmission -= s.particleInterval;
        ++emissions;
      }
      if (emissions == kMaxEmissionsPerFrame) c.sinceEmission = 0;
    }
  }
  if (emissions == 0 || c.emitters.empty()) return;
  // Emitters are placed anywhere in the scene; their particles live in the reference's frame.
  Mat4 toReference = c.reference->WorldMatrix().AffineInverse();
  int burst = std::max(1, static_cast<int>(std::lround(s.fireBurst)));
  for (int e = 0; e < emissions; ++e)
    for (const SceneObject* emitter : c.emitters)
      for (int b = 0; b < burst; ++b) Emit(c, toReference.TransformPoint(emitter->WorldPosition()));
}

}  // namespace kv
