// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "presentation/fire.h"

#include <gtest/gtest.h>

#include <cmath>

#include "scene/scene_object.h"

namespace kv {
namespace {

// A reference stretched and moved as a torch's flame group is, and an
// emitter placed apart from it.
struct Fire : ::testing::Test {
  SceneObject root{"root"};
  SceneObject& reference = root.AddChild("flame");
  SceneObject& emitter = root.AddChild("emitter");
  Fire() {
    reference.SetPosition({10, 0, 0});
    reference.SetScale({1, 2, 1});
    emitter.SetPosition({10, 4, 0});
  }
  FireCloud Cloud(uint64_t seed = 7) {
    FireCloud c = MakeFireCloud(reference, FireSettings{}, seed);
    c.emitters.push_back(&emitter);
    return c;
  }
  static void Run(FireCloud& c, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) AdvanceFire(c, 1.0 / 60);
  }
};

TEST_F(Fire, ParticlesAreBornAtTheEmitterInTheReferencesFrame) {
  FireCloud c = Cloud();
  AdvanceFire(c, 0.04);
  ASSERT_EQ(c.particles.size(), 1u);
  const FireParticle& p = c.particles[0];
  // World (10, 4, 0) is (0, 2, 0) for a reference at x = 10 stretched twice in y.
  EXPECT_NEAR(p.position.y, 2, 1e-4);
  EXPECT_LE(std::hypot(p.position.x, p.position.z), c.settings.fireRadius + 1e-4);
  EXPECT_GT(p.velocity.y, 0);
  EXPECT_FLOAT_EQ(LookOf(p, c.settings).color.y, 1);  // yellow at birth
}

TEST_F(Fire, StaysWithinItsParticlesFadesAndGoesOutWhenDisabled) {
  FireCloud c = Cloud();
  c.emitters.push_back(&emitter);  // two emitters outrun 128 particles over 4 s
  Run(c, 10);
  EXPECT_EQ(static_cast<int>(c.particles.size()), c.settings.maxParticles);
  for (const FireParticle& p : c.particles) {
    EXPECT_LT(p.age, c.settings.particleLife);
    FireLook look = LookOf(p, c.settings);
    EXPECT_GE(look.color.w, 0);
    EXPECT_LE(look.color.w, 1);
    EXPECT_GT(look.size, 0);
  }
  c.disabled = true;
  Run(c, 2);  // the oldest, 2.56 s at most when full, burn out first
  size_t left = c.particles.size();
  EXPECT_LT(left, 128u);
  Run(c, c.settings.particleLife);
  EXPECT_TRUE(c.particles.empty());
  c.disabled = false;  // lit again with the same settings
  Run(c, 1);
  EXPECT_GT(c.particles.size(), 40u);
}

TEST_F(Fire, SameSeedBurnsTheSameWayAndALongFrameDoesNotFlood) {
  FireCloud a = Cloud(3), b = Cloud(3);
  Run(a, 2);
  Run(b, 2);
  ASSERT_EQ(a.particles.size(), b.particles.size());
  for (size_t i = 0; i < a.particles.size(); ++i)
    EXPECT_EQ(a.particles[i].position, b.particles[i].position);
  FireCloud c = Cloud();
  AdvanceFire(c, 5.0);
  EXPECT_LE(static_cast<int>(c.particles.size()), c.settings.maxParticles);
}

}  // namespace
}  // namespace kv
