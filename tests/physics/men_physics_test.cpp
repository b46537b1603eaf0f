// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The men in the real world: dropping, settling, striking.
#include <gtest/gtest.h>

#include "../app/game_fixture.h"
#include "app/game.h"
#include "physics/physics_constants.h"

namespace kv {
namespace {

constexpr double kSettleBound = 3.0;  // simulated seconds; measured about 1.3 s

struct MenPhysics : ::testing::Test {
  test::StartedGame game;
  Game& form = game.form;
  void SetUp() override { form.desk.SetUpMen(1, 1); }
  void Simulate(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / physics::kStep); ++i)
      form.physics.StepWorld(physics::kStep);
  }
  // Steps until no man moved more than 0.05 within a second; returns the time.
  double SettleTime(double limit) {
    double t = 0;
    form.desk.CountMenMoving();
    while (t < limit) {
      Simulate(1.0);
      t += 1.0;
      if (form.desk.CountMenMoving() == 0) return t;
    }
    return t;
  }
  Body& BodyOf(SceneObject& o) { return *form.physics.BodyOf(o); }
};

TEST_F(MenPhysics, MenDropAndSettleFlatOnTheDesk) {
  Simulate(kSettleBound);
  EXPECT_EQ(form.desk.CountMenMoving(), 0);  // learns positions
  Simulate(1.0);
  EXPECT_EQ(form.desk.CountMenMoving(), 0);
  for (const SceneObject* group : {&form.desk.White(), &form.desk.Black()}) {
    for (auto& m : group->Children()) {
      EXPECT_TRUE(form.desk.IsManOnDesk(m->Position()));
      EXPECT_NEAR(m->Position().y, -0.3f, 0.02f);        // lying on the top at -0.5
      EXPECT_GT(std::fabs(m->Up().y), 0.999f);           // flat
      EXPECT_NEAR(m->Position().x, m->Position().x, 0);  // finite
      EXPECT_LT(Length(form.physics.LinearVelocity(BodyOf(*m))), 0.05f);
    }
  }
}

TEST_F(MenPhysics, ImpulseAtTheCentreIsPureLinearVelocity) {
  Simulate(kSettleBound);
  SceneObject& m = form.desk.White().Child(2);
  Body& b = BodyOf(m);
  Vec3 v{3, 0.5f, -40};
  form.physics.AddImpulse(b, v, m.WorldPosition());
  Vec3 got = form.physics.LinearVelocity(b);
  EXPECT_NEAR(got.x, v.x, 1e-3);
  EXPECT_NEAR(got.y, v.y, 1e-3);
  EXPECT_NEAR(got.z, v.z, 1e-3);
  EXPECT_LT(Length(form.physics.AngularVelocity(b)), 1e-3);
  // Off-centre, the velocity change is still exactly v at that point.
  SceneObject& n = form.desk.White().Child(5);
  Body& nb = BodyOf(n);
  Vec3 p = n.WorldPosition() + Vec3{0.8f, 0, 0};
  form.physics.AddImpulse(nb, {0, 0, -10}, p);
  Vec3 r = p - n.WorldPosition();
  Vec3 atP = form.physics.LinearVelocity(nb) + Cross(form.physics.AngularVelocity(nb), r);
  EXPECT_NEAR(atP.z, -10, 1e-3);
  EXPECT_GT(Length(form.physics.AngularVelocity(nb)), 1);
}

TEST_F(MenPhysics, SyncKeepsVelocity) {
  Simulate(kSettleBound);
  SceneObject& m = form.desk.Black().Child(0);
  Body& b = BodyOf(m);
  form.physics.AddImpulse(b, {0, 0, 5}, m.WorldPosition());
  m.SetPosition({0, 2, 0});
  form.physics.SyncBodyToObject(b);
  EXPECT_NEAR(form.physics.LinearVelocity(b).z, 5, 1e-4);
  form.physics.StepWorld(physics::kStep);
  EXPECT_NEAR(m.Position().y, 2, 0.01);  // moved from the new place
  EXPECT_GT(m.Position().z, 0);
}

TEST_F(MenPhysics, FullStrikeAlongAColumnKnocksAnOpponentOff) {
  Simulate(kSettleBound);
  SceneObject& striker = form.desk.White().Child(3);  // column 4, z = 7.7
  form.physics.AddImpulse(BodyOf(striker), Vec3{0, 0, -1} * 170, striker.WorldPosition());
  double t = SettleTime(60);
  EXPECT_LT(t, 60);
  EXPECT_LT(form.desk.CountBlackOnDesk(), 8);
  // Nothing left the world: every man within the walls, above the floor.
  for (const SceneObject* group : {&form.desk.White(), &form.desk.Black()})
    for (auto& m : group->Children()) {
      Vec3 p = m->Position();
      EXPECT_TRUE(IsFinite(p));
      EXPECT_LT(std::fabs(p.x), 25);
      EXPECT_LT(std::fabs(p.z), 25);
      EXPECT_GT(p.y, -1.6f);
    }
}

TEST_F(MenPhysics, GentleFlickStopsWithinAFewUnits) {
  Simulate(kSettleBound);
  SceneObject& m = form.desk.White().Child(0);  // column 1: nothing straight ahead but the far row
  Vec3 start = m.Position();
  form.physics.AddImpulse(BodyOf(m), Vec3{0, 0, -1} * 17.4f, m.WorldPosition());
  SettleTime(60);
  float travelled = Distance(m.Position(), start);
  EXPECT_GT(travelled, 1.0f);
  EXPECT_LT(travelled, 8.0f);
  EXPECT_TRUE(form.desk.IsManOnDesk(m.Position()));
}

}  // namespace
}  // namespace kv
