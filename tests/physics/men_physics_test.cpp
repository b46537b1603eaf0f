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
  test::StartedGame started;
  Game& game = started.game;
  void SetUp() override { game.desk.SetUpMen(1, 1); }
  void Simulate(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / physics::kStep); ++i)
      game.physics.StepWorld(physics::kStep);
  }
  // Steps until no man moved more than 0.05 within a second; returns the time.
  double SettleTime(double limit) {
    double t = 0;
    game.desk.CountMenMoving();
    while (t < limit) {
      Simulate(1.0);
      t += 1.0;
      if (game.desk.CountMenMoving() == 0) return t;
    }
    return t;
  }
  Body& BodyOf(SceneObject& o) { return *game.physics.BodyOf(o); }
};

TEST_F(MenPhysics, MenDropAndSettleFlatOnTheDesk) {
  Simulate(kSettleBound);
  EXPECT_EQ(game.desk.CountMenMoving(), 0);  // learns positions
  Simulate(1.0);
  EXPECT_EQ(game.desk.CountMenMoving(), 0);
  for (const SceneObject* group : {&game.desk.White(), &game.desk.Black()}) {
    for (auto& m : group->Children()) {
      EXPECT_TRUE(game.desk.IsManOnDesk(m->Position()));
      EXPECT_NEAR(m->Position().y, -0.3f, 0.02f);        // lying on the top at -0.5
      EXPECT_GT(std::fabs(m->Up().y), 0.999f);           // flat
      EXPECT_NEAR(m->Position().x, m->Position().x, 0);  // finite
      EXPECT_LT(Length(game.physics.LinearVelocity(BodyOf(*m))), 0.05f);
    }
  }
}

TEST_F(MenPhysics, ImpulseAtTheCentreIsPureLinearVelocity) {
  Simulate(kSettleBound);
  SceneObject& m = game.desk.White().Child(2);
  Body& b = BodyOf(m);
  Vec3 v{3, 0.5f, -40};
  game.physics.AddImpulse(b, v, m.WorldPosition());
  Vec3 got = game.physics.LinearVelocity(b);
  EXPECT_NEAR(got.x, v.x, 1e-3);
  EXPECT_NEAR(got.y, v.y, 1e-3);
  EXPECT_NEAR(got.z, v.z, 1e-3);
  EXPECT_LT(Length(game.physics.AngularVelocity(b)), 1e-3);
  // Off-centre, the velocity change is still exactly v at that point.
  SceneObject& n = game.desk.White().Child(5);
  Body& nb = BodyOf(n);
  Vec3 p = n.WorldPosition() + Vec3{0.8f, 0, 0};
  game.physics.AddImpulse(nb, {0, 0, -10}, p);
  Vec3 r = p - n.WorldPosition();
  Vec3 atP = game.physics.LinearVelocity(nb) + Cross(game.physics.AngularVelocity(nb), r);
  EXPECT_NEAR(atP.z, -10, 1e-3);
  EXPECT_GT(Length(game.physics.AngularVelocity(nb)), 1);
}

TEST_F(MenPhysics, SyncKeepsVelocity) {
  Simulate(kSettleBound);
  SceneObject& m = game.desk.Black().Child(0);
  Body& b = BodyOf(m);
  game.physics.AddImpulse(b, {0, 0, 5}, m.WorldPosition());
  m.SetPosition({0, 2, 0});
  game.physics.SyncBodyToObject(b);
  EXPECT_NEAR(game.physics.LinearVelocity(b).z, 5, 1e-4);
  game.physics.StepWorld(physics::kStep);
  EXPECT_NEAR(m.Position().y, 2, 0.01);  // moved from the new place
  EXPECT_GT(m.Position().z, 0);
}

TEST_F(MenPhysics, FullStrikeAlongAColumnKnocksAnOpponentOff) {
  Simulate(kSettleBound);
  SceneObject& striker = game.desk.White().Child(3);  // column 4, z = 7.7
  game.physics.AddImpulse(BodyOf(striker), Vec3{0, 0, -1} * 170, striker.WorldPosition());
  double t = SettleTime(60);
  EXPECT_LT(t, 60);
  EXPECT_LT(game.desk.CountBlackOnDesk(), 8);
  // Nothing left the world: every man within the walls, above the floor.
  for (const SceneObject* group : {&game.desk.White(), &game.desk.Black()})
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
  SceneObject& m = game.desk.White().Child(0);  // column 1: nothing straight ahead but the far row
  Vec3 start = m.Position();
  game.physics.AddImpulse(BodyOf(m), Vec3{0, 0, -1} * 17.4f, m.WorldPosition());
  SettleTime(60);
  float travelled = Distance(m.Position(), start);
  EXPECT_GT(travelled, 1.0f);
  EXPECT_LT(travelled, 8.0f);
  EXPECT_TRUE(game.desk.IsManOnDesk(m.Position()));
}

}  // namespace
}  // namespace kv
