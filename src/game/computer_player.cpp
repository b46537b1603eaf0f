// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "game/computer_player.h"

#include "ai/ai_constants.h"
#include "ai/hit_strength.h"
#include "game/desk.h"
#include "scene/scene_object.h"
#include "util/math_util.h"
#include "util/random.h"

namespace kv {

namespace {

// Lists the hits open to a side, settles on one and turns it into a stroke. ListHits fills
// candidates, Choose or ChooseEasy stores an index into that list in chosen, and PlanStroke reads
// both without changing them. A new listing therefore needs a new choice before a stroke is
// planned.
std::vector<Vec3> MenPositions(const SceneObject& side) {
  std::vector<Vec3> p;
  p.reserve(side.ChildCount());
  for (auto& m : side.Children()) p.push_back(m->Position());
  return p;
}

constexpr float kEasyStrengthError = 0.25f;

}  // namespace

int ComputerPlayer::ChooseEasy(Random& random) {
  chosen = -1;
  if (candidates.empty()) return chosen;
  std::vector<int> order = RankHits(candidates);
  // Rounds up, so a single hit can still be drawn: 5 hits leave the best 3, and 1 leaves 1.
  int half = (static_cast<int>(order.size()) + 1) / 2;
  chosen = order[random.Int(half)];
  // A draw of 0 gives a factor of 0.75, 0.5 gives 1, and values near 1 approach 1.25.
  strengthFactor = 1 + kEasyStrengthError * static_cast<float>(2 * random.Float() - 1);
  return chosen;
}

void ComputerPlayer::ListHits(const Desk& desk, Side striker) {
  const SceneObject& own = desk.Men(striker);
  const SceneObject& other = desk.Men(Opposite(striker));
  kv::ListHits(
      MenPositions(own), MenPositions(other), [&desk](Vec3 p) { return desk.IsManOnDesk(p); },
      candidates);
}

int ComputerPlayer::Choose(int roundHits, Random& random) {
  SearchReport report;
  chosen = ChooseBestHit(candidates, roundHits, random, &report);
  if (report.usedFallback) ++fallbackSearches;
  return chosen;
}

std::optional<ComputerPlayer::Plan> ComputerPlayer::PlanStroke(const Match& match, Side side,
                                                               const Desk& desk) const {
  if (!HasChoice()) return std::nullopt;
  const CandidateHit& h = candidates[chosen];
  SceneObject& group = desk.Men(side);
  // The index dates from the listing, so it is checked against the men the side has now.
  if (h.manIndex < 0 || h.manIndex >= static_cast<int>(group.ChildCount())) return std::nullopt;
  StrengthTerms t = ComputeStrength(h);
  bool weakened = match.Handicapped(side);
  // Handicap and misjudgement multiply; the clamped t.total below is affected by neither.
  float strength = (weakened ? t.strength * ai::kHandicapFactor : t.strength) * strengthFactor;
  Vec3 behindAim = MoveTowards(h.manPos, h.aimPoint, -ai::kCueOffset);
  return Plan{{ManId{side, h.manIndex}, behindAim, strength, ClampFloat(t.total + 0.5f, 0, 1),
               weakened, planned},
              h.manPos,
              MoveTowards(h.manPos, h.targetPos, -ai::kCueOffset)};
}

// fallbackSearches is left alone, so it goes on counting across strokes.
void ComputerPlayer::Forget() {
  candidates.clear();
  chosen = -1;
  strengthFactor = 1;
  planned = false;
}

}  // namespace kv
