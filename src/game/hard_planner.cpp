// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "game/hard_planner.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "ai/ai_constants.h"
#include "ai/hit_strength.h"
#include "physics/physics_constants.h"
#include "scene/scene_object.h"
#include "util/math_util.h"
#include "util/parallel_for.h"

namespace kv {

namespace {

constexpr double kTrialSeconds = 6;  // a trial not at rest by then is judged as it stands
constexpr int kTrialSteps = static_cast<int>(kTrialSeconds / physics::kStep);
// An outcome's worth: the opponent's men off, the own ones lost (heavily),
// the turn kept, and how near the edge the men are left.
constexpr float kOpposingOffGain = 10;
constexpr float kOwnOffLoss = 30;
constexpr float kTurnKeptGain = 5;
constexpr float kExposedWithin = 2;  // a man nearer the edge than this is exposed
constexpr float kOwnExposureLoss = 1;
constexpr float kOpposingExposureGain = 0.5f;
constexpr int kTriedHits = 12;
constexpr int kStrengthCount = static_cast<int>(std::size(kPlanStrengths));

std::vector<int> BodiesOf(const PhysicsWorld& physics, const SceneObject& side) {
  std::vector<int> out;
  const auto& bodies = physics.Bodies();
  for (const auto& m : side.Children()) {
    const Body* b = physics.BodyOf(*m);
    int index = -1;
    for (size_t i = 0; i < bodies.size(); ++i)
      if (bodies[i].get() == b) index = static_cast<int>(i);
    out.push_back(index);
  }
  return out;
}

// How far inside the desk's edge a point lies.
float EdgeDistance(Vec3 p) {
  return std::min(ai::kDeskHalf - std::abs(p.x), ai::kDeskHalf - std::abs(p.z));
}

float Exposure(const PhysicsWorld& w, const std::vector<int>& men, const Desk::Bounds& counted) {
  float e = 0;
  for (int i : men) {
    Vec3 p = w.Position(*w.Bodies()[i]);
    if (counted.Contains(p)) e += std::max(0.0f, kExposedWithin - EdgeDistance(p));
  }
  return e;
}

int OnDesk(const PhysicsWorld& w, const std::vector<int>& men, const Desk::Bounds& counted) {
  int n = 0;
  for (int i : men) n += counted.Contains(w.Position(*w.Bodies()[i]));
  return n;
}

// Nothing left to change the counts: every man still over the desk sleeps
// (one past its edge is falling and never comes back).
bool Settled(const PhysicsWorld& w, const PlanRequest& r) {
  for (const std::vector<int>* side : {&r.ownMen, &r.otherMen})
    for (int i : *side) {
      const Body& b = *w.Bodies()[i];
      if (w.IsAwake(b) && r.counted.Contains(w.Position(b))) return false;
    }
  return true;
}

}  // namespace

TrialOutcome TryHit(const PlanRequest& r, int candidate, float strength) {
  PhysicsWorld w(r.world);
  const CandidateHit& h = r.candidates[candidate];
  int ownBefore = OnDesk(w, r.ownMen, r.counted), otherBefore = OnDesk(w, r.otherMen, r.counted);
  Body& man = *w.Bodies()[r.ownMen[h.manIndex]];
  Vec3 at = w.Position(man);
  Vec3 d = at - MoveTowards(h.manPos, h.aimPoint, -ai::kCueOffset);
  d.y = 0;
  w.AddImpulse(man, Normalize(d) * strength, at);
  for (int k = 0; k < kTrialSteps; ++k) {
    w.StepWorld(physics::kStep);
    if (Settled(w, r)) break;
  }
  TrialOutcome o;
  o.ownOff = ownBefore - OnDesk(w, r.ownMen, r.counted);
  o.otherOff = otherBefore - OnDesk(w, r.otherMen, r.counted);
  bool kept = o.otherOff > 0 && o.ownOff == 0;
  o.score = kOpposingOffGain * o.otherOff - kOwnOffLoss * o.ownOff + (kept ? kTurnKeptGain : 0) -
            kOwnExposureLoss * Exposure(w, r.ownMen, r.counted) +
            kOpposingExposureGain * Exposure(w, r.otherMen, r.counted);
  return o;
}

PlanRequest MakePlanRequest(const PhysicsWorld& physics, const Desk& desk, Side striker,
                            const CandidateHits& candidates, float handicapFactor) {
  PlanRequest r;
  r.world = physics.Snapshot();
  const SceneObject& own = desk.Men(striker);
  const SceneObject& other = desk.Men(Opposite(striker));
  r.ownMen = BodiesOf(physics, own);
  r.otherMen = BodiesOf(physics, other);
  r.candidates = candidates;
  for (const CandidateHit& h : candidates)
    r.strengths.push_back(ComputeStrength(h).strength * handicapFactor);
  r.counted = desk.CountedBounds();
  return r;
}

HardPlan PlanHardHit(const PlanRequest& r, int threads, const std::atomic<bool>* stop) {
  auto start = std::chrono::steady_clock::now();
  HardPlan plan;
  for (const std::vector<int>* side : {&r.ownMen, &r.otherMen})
    for (int i : *side)
      if (i < 0 || i >= static_cast<int>(r.world.bodies.size())) return plan;
  // Only the most promising hits are tried: the rest are blocked or aimed
  // along the crowd, and trying them all would take seconds.
  std::vector<int> tried = RankHits(r.candidates);
  tried.resize(std::min(tried.size(), static_cast<size_t>(kTriedHits)));
  std::sort(tried.begin(), tried.end());
  int count = static_cast<int>(tried.size()) * kStrengthCount;
  std::vector<TrialOutcome> outcomes(static_cast<size_t>(count));
  ParallelFor(count, threads, [&](int t) {
    if (stop && *stop) return;
    int c = tried[t / kStrengthCount];
    if (r.candidates[c].manIndex < 0 ||
        r.candidates[c].manIndex >= static_cast<int>(r.ownMen.size())) {
      outcomes[t].score = -INFINITY;
      return;
    }
    outcomes[t] = TryHit(r, c, r.strengths[c] * kPlanStrengths[t % kStrengthCount]);
  });
  // In trial order, so the lowest index wins a tie whoever ran which trial.
  for (int t = 0; t < count; ++t) {
    if (plan.candidate >= 0 && !(outcomes[t].score > plan.score)) continue;
    if (outcomes[t].score == -INFINITY) continue;
    plan.candidate = tried[t / kStrengthCount];
    plan.strengthFactor = kPlanStrengths[t % kStrengthCount];
    plan.ownOff = outcomes[t].ownOff;
    plan.otherOff = outcomes[t].otherOff;
    plan.score = outcomes[t].score;
  }
  plan.trials = count;
  plan.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return plan;
}

int PlannerThreads() { return std::max(1u, std::thread::hardware_concurrency()); }

void BackgroundPlan::Start(PlanRequest request, int threads) {
  Cancel();
  stop_ = std::make_shared<std::atomic<bool>>(false);
  result_ = std::async(std::launch::async, [r = std::move(request), threads, stop = stop_] {
    return PlanHardHit(r, threads, stop.get());
  });
}

HardPlan BackgroundPlan::Take() { return result_.valid() ? result_.get() : HardPlan{}; }

void BackgroundPlan::Cancel() {
  if (!result_.valid()) return;
  *stop_ = true;
  result_.get();
}

}  // namespace kv
