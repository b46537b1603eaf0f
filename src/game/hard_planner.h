// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// The hard computer's planning: every listed hit, at a few strengths around
// the strength rule's, is struck in a private copy of the world and played
// out until the men rest; the hit whose outcome scores best is chosen. The
// copies are independent, so they are shared out over threads, and the
// choice depends only on the position, never on how the work was shared.
#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <vector>

#include "ai/hit_search.h"
#include "game/desk.h"
#include "game/match.h"
#include "physics/world.h"

namespace kv {

// What planning needs, copied from the game so that it can run elsewhere.
struct PlanRequest {
  WorldSnapshot world;
  std::vector<int> ownMen, otherMen;  // body indices, in the sides' child order
  CandidateHits candidates;
  std::vector<float> strengths;  // per candidate: the strength rule's, handicap included
  Desk::Bounds counted;
};

struct HardPlan {
  int candidate = -1;  // into the request's candidates; -1 when there are none
  float strengthFactor = 1;
  int ownOff = 0, otherOff = 0;  // men the plan expects off the desk
  float score = 0;
  int trials = 0;
  double seconds = 0;  // wall time it took, for the record only
};

// A planned hit under way: the men it should take off each side, against
// the losses counted before it was struck.
struct PlannedOutcome {
  int ownOff = 0, otherOff = 0, ownLostBefore = 0, otherLostBefore = 0;
  PlannedOutcome(const HardPlan& plan, const Match& match, Side striker)
      : ownOff(plan.ownOff),
        otherOff(plan.otherOff),
        ownLostBefore(match.Lost(striker)),
        otherLostBefore(match.Lost(Opposite(striker))) {}
  // The hit, judged, took off each side the men the plan expected.
  bool CameTrue(const Match& match, Side striker) const {
    return match.Lost(striker) - ownLostBefore == ownOff &&
           match.Lost(Opposite(striker)) - otherLostBefore == otherOff;
  }
};

// What planned hits came to: each decision's wall time, and of the judged
// hits, those that came true.
struct PlanRecord {
  std::vector<double> decisionSeconds;
  int judged = 0, cameTrue = 0;
  void Judge(const PlannedOutcome& p, const Match& match, Side striker) {
    ++judged;
    cameTrue += p.CameTrue(match, striker);
  }
};

// Strengths tried, as shares of the strength rule's; the first wins a tie.
inline constexpr float kPlanStrengths[] = {1.0f, 0.8f, 1.25f};

// The striker's candidates and strengths in the game's world as it stands.
PlanRequest MakePlanRequest(const PhysicsWorld& physics, const Desk& desk, Side striker,
                            const CandidateHits& candidates, float handicapFactor);

struct TrialOutcome {
  int ownOff = 0, otherOff = 0;  // men off the desk at rest
  float score = 0;
};
// One hit struck at this strength in a private world as the match strikes
// it, played until the men over the desk rest or 6 simulated seconds pass.
TrialOutcome TryHit(const PlanRequest& request, int candidate, float strength);

// Plays every trial out and chooses; stop, when set, skips the trials left.
HardPlan PlanHardHit(const PlanRequest& request, int threads,
                     const std::atomic<bool>* stop = nullptr);

// Threads the planner uses: the machine's cores.
int PlannerThreads();

// Planning on threads of its own while the game goes on.
class BackgroundPlan {
 public:
  ~BackgroundPlan() { Cancel(); }
  void Start(PlanRequest request, int threads);
  bool Busy() const { return result_.valid(); }
  bool Ready() const {
    return Busy() && result_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  }
  // The plan; waits for it when it is not ready yet.
  HardPlan Take();
  // Drops the plan under way (its threads finish their trial first).
  void Cancel();

 private:
  std::shared_ptr<std::atomic<bool>> stop_;
  std::future<HardPlan> result_;
};

}  // namespace kv
