// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The hard computer's planning in private worlds, and the easy computer's
// loosened choice, on positions laid out by hand.
#include "game/hard_planner.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "ai/hit_strength.h"
#include "game/computer_player.h"
#include "physics/physics_constants.h"
#include "scene/scene.h"
#include "scene/scene_object.h"
#include "support/play_area.h"
#include "util/math_util.h"
#include "util/random.h"

namespace kv {
namespace {

struct Planner : ::testing::Test, test::PlayArea {
  void SetUp() override {
    desk.SetUpMen(1, 1);
    Settle();
  }
  void Settle(double seconds = 3) {
    for (int k = 0; k < static_cast<int>(seconds / physics::kStep); ++k)
      physics.StepWorld(physics::kStep);
  }
  SceneObject& Side(kv::Side s) const { return s == Side::Black ? desk.Black() : desk.White(); }
  // Only the given men stay on the desk, at (x, z); the rest lie beside it.
  void Place(const std::vector<Vec3>& white, const std::vector<Vec3>& black) {
    float y = desk.White().Child(0).Position().y;
    int away = 0;
    for (auto [group, at] : {std::pair{&desk.White(), &white}, std::pair{&desk.Black(), &black}})
      for (size_t i = 0; i < group->ChildCount(); ++i) {
        SceneObject& man = group->Child(i);
        man.SetPosition(i < at->size() ? Vec3{(*at)[i].x, y, (*at)[i].z}
                                       : Vec3{-20 + 2.5f * away++, -1.3f, 20});
        physics.SyncBodyToObject(*physics.BodyOf(man));
      }
    Settle();
  }
  HardPlan Plan(kv::Side striker, int threads) {
    computer.ListHits(desk, striker);
    return PlanHardHit(MakePlanRequest(physics, desk, striker, computer.candidates, 1), threads);
  }
  // Strikes the plan's hit in the game's own world, as the match strikes.
  void Strike(kv::Side striker, const HardPlan& plan) {
    const CandidateHit& h = computer.candidates[plan.candidate];
    SceneObject& man = Side(striker).Child(h.manIndex);
    Vec3 d = man.Position() - MoveTowards(h.manPos, h.aimPoint, -1);
    d.y = 0;
    physics.AddImpulse(*physics.BodyOf(man),
                       Normalize(d) * ComputeStrength(h).strength * plan.strengthFactor,
                       man.Position());
    Settle(8);
  }
  ComputerPlayer computer;
};

TEST_F(Planner, SameChoiceWithOneAndTwoThreads) {
  HardPlan one = Plan(Side::White, 1), two = Plan(Side::White, 2);
  ASSERT_GE(one.candidate, 0);
  EXPECT_EQ(one.candidate, two.candidate);
  EXPECT_EQ(one.strengthFactor, two.strengthFactor);
  EXPECT_EQ(one.score, two.score);
  EXPECT_EQ(one.trials, two.trials);
}

TEST_F(Planner, PrivateWorldGoesOnAsTheGamesWorld) {
  // A lone man struck alike in a copy and in the game's world ends where he
  // would have: shapes, margins, friction and damping are copied exactly.
  Place({{0, 0, 4}}, {});
  PhysicsWorld copy(physics.Snapshot());
  Body& original = *physics.BodyOf(desk.White().Child(0));
  size_t index = 0;
  while (physics.Bodies()[index].get() != &original) ++index;
  Body& twin = *copy.Bodies()[index];
  EXPECT_FALSE(copy.IsAwake(twin));  // asleep as he was
  Vec3 at = physics.Position(original);
  physics.AddImpulse(original, {3, 0, -25}, at);
  copy.AddImpulse(twin, {3, 0, -25}, at);
  for (int k = 0; k < 800; ++k) {
    physics.StepWorld(physics::kStep);
    copy.StepWorld(physics::kStep);
  }
  EXPECT_GT(Distance(physics.Position(original), at), 3);
  EXPECT_NEAR(Distance(physics.Position(original), copy.Position(twin)), 0, 0.01f);
}

TEST_F(Planner, WithoutItsContactsTheWorldGoesOnAsItsCopy) {
  // A hit into the crowd: the men's contacts from the set-up would part the
  // game's world from a copy's, so the world forgets them first.
  PhysicsWorld copy(physics.Snapshot());
  physics.ForgetContacts();
  Body& original = *physics.BodyOf(desk.White().Child(3));
  size_t index = 0;
  while (physics.Bodies()[index].get() != &original) ++index;
  Vec3 at = physics.Position(original);
  physics.AddImpulse(original, {0.5f, 0, -60}, at);
  copy.AddImpulse(*copy.Bodies()[index], {0.5f, 0, -60}, at);
  for (int k = 0; k < 1200; ++k) {
    physics.StepWorld(physics::kStep);
    copy.StepWorld(physics::kStep);
  }
  for (size_t i = 0; i < physics.Bodies().size(); ++i)
    EXPECT_EQ(physics.Position(*physics.Bodies()[i]), copy.Position(*copy.Bodies()[i])) << i;
}

// The white computer's men and the black men, (x, z) on the desk [-11, 11].
struct Position {
  std::vector<Vec3> white, black;
};

TEST_F(Planner, HardClearsAManWithoutLossWhereNormalDoesNot) {
  const Position table[] = {
      {{{8.5f, 0, 4.0f}, {-5.0f, 0, 9.0f}}, {{-10.0f, 0, -8.5f}, {-2.0f, 0, 8.0f}}},
      {{{1.0f, 0, -8.0f}, {-7.0f, 0, 4.0f}, {3.0f, 0, 10.0f}},
       {{-2.0f, 0, 4.0f}, {8.5f, 0, -1.5f}, {-1.5f, 0, 6.5f}}},
      {{{-9.5f, 0, 7.5f}, {-5.5f, 0, -1.5f}}, {{8.0f, 0, -9.5f}, {7.5f, 0, 9.5f}}},
  };
  for (size_t i = 0; i < std::size(table); ++i) {
    SCOPED_TRACE("position " + std::to_string(i));
    const Position& p = table[i];
    Place(p.white, p.black);
    computer.ListHits(desk, Side::White);
    PlanRequest request = MakePlanRequest(physics, desk, Side::White, computer.candidates, 1);
    HardPlan plan = PlanHardHit(request, 2);
    ASSERT_GE(plan.candidate, 0);
    EXPECT_EQ(plan.otherOff, 1);
    EXPECT_EQ(plan.ownOff, 0);
    for (uint64_t seed : {1, 2, 3}) {
      Random random(seed);
      int normal = ChooseBestHit(computer.candidates, 0, random);
      TrialOutcome o = TryHit(request, normal, request.strengths[normal]);
      EXPECT_FALSE(o.otherOff > 0 && o.ownOff == 0) << "seed " << seed;
    }
    // The plan comes true in the game's own world.
    Strike(Side::White, plan);
    EXPECT_EQ(desk.CountBlackOnDesk(), static_cast<int>(p.black.size()) - 1);
    EXPECT_EQ(desk.CountWhiteOnDesk(), static_cast<int>(p.white.size()));
  }
}

TEST_F(Planner, EasyChoosesFromTheBetterHalfAndMisjudgesWithinAQuarter) {
  computer.ListHits(desk, Side::Black);
  std::vector<int> ranked = RankHits(computer.candidates);
  std::vector<int> better(ranked.begin(), ranked.begin() + (ranked.size() + 1) / 2);
  Random random(11);
  float low = 2, high = 0;
  for (int k = 0; k < 200; ++k) {
    int c = computer.ChooseEasy(random);
    EXPECT_NE(std::find(better.begin(), better.end(), c), better.end());
    low = std::min(low, computer.strengthFactor);
    high = std::max(high, computer.strengthFactor);
  }
  EXPECT_GE(low, 0.75f);
  EXPECT_LE(high, 1.25f);
  EXPECT_LT(low, 0.85f);  // the whole range is used, not one end of it
  EXPECT_GT(high, 1.15f);
}

}  // namespace
}  // namespace kv
