// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "app/self_play_seat.h"

#include "ai/ai_constants.h"
#include "ai/hit_strength.h"
#include "app/game.h"
#include "game/hard_planner.h"
#include "util/math_util.h"

namespace kv {

int SelfPlaySeat::Choose(Side side, Level level, float& strengthFactor) {
  strengthFactor = 1;
  if (level == Level::Easy) {
    int chosen = player.ChooseEasy(game_.random);
    strengthFactor = player.strengthFactor;
    return chosen;
  }
  if (level == Level::Normal || player.candidates.empty())
    return player.Choose(game_.match.roundHits(), game_.random);
  // Self-play's person plays at once: the plan is made here and now.
  HardPlan plan = PlanHardHit(
      MakePlanRequest(game_.physics, game_.desk, side, player.candidates, 1.0f), PlannerThreads());
  plans.decisionSeconds.push_back(plan.seconds);
  strengthFactor = plan.strengthFactor;
  if (plan.candidate >= 0) plan_.emplace(plan, game_.match, side);
  return plan.candidate;
}

void SelfPlaySeat::JudgePlan(Side side) {
  if (!plan_) return;
  plans.Judge(*plan_, game_.match, side);
  plan_.reset();
}

bool SelfPlaySeat::NearEdgeHit(const SceneObject& own, const SceneObject& other,
                               CandidateHit& h) const {
  // The search only aims at men over the desk, but a round also goes on for
  // a man teetering just past the edge (counted within the wider bound): a
  // player would knock it off; so does self-play.
  float best = 1e9f;
  for (size_t i = 0; i < own.ChildCount(); ++i) {
    Vec3 p = own.Child(i).Position();
    if (!game_.desk.IsManInPlay(p)) continue;
    for (size_t j = 0; j < other.ChildCount(); ++j) {
      Vec3 q = other.Child(j).Position();
      if (!game_.desk.IsCountedOnDesk(q)) continue;
      float d = Distance(p, q);
      if (d < best && d > 0) {
        best = d;
        h = CandidateHit{};
        h.manIndex = static_cast<int>(i);
        h.targetIndex = static_cast<int>(j);
        h.manPos = p;
        h.targetPos = h.aimPoint = q;
        h.distance = d;
        h.edgeDistance = 1;
      }
    }
  }
  return best < 1e9f;
}

bool SelfPlaySeat::IdleFlick(const SceneObject& own, CandidateHit& h) const {
  // Nothing to aim at, yet the round is not judged over (a man left the desk
  // after the last judgement): a person would play any hit so the rules look
  // again; a gentle flick towards the desk's centre does.
  for (size_t i = 0; i < own.ChildCount(); ++i) {
    Vec3 p = own.Child(i).Position();
    if (!game_.desk.IsManInPlay(p)) continue;
    h = CandidateHit{};
    h.manIndex = static_cast<int>(i);
    h.manPos = p;
    h.targetPos = h.aimPoint = {p.x * 0.5f, p.y, p.z * 0.5f};
    h.edgeDistance = 1;
    return true;
  }
  return false;
}

void SelfPlaySeat::Frame() {
  // Its turn, also when the computer found nothing to strike. A paused game
  // takes no hit from a person either.
  if (!game_.match.state().PersonToStrike() || game_.state.paused) {
    primed_ = false;
    return;
  }
  double now = game_.platform.Now();
  if (!primed_) {
    game_.desk.CountMenMoving();
    primed_ = true;
    nextLook_ = now + kLookGap;
  } else if (now >= nextLook_) {
    nextLook_ = now + kLookGap;
    if (game_.desk.CountMenMoving() == 0) {
      primed_ = false;
      Strike(game_.HomeSide(), level);
    }
  }
}

void SelfPlaySeat::Strike(Side side, Level level) {
  // The person plays by the computer's own search.
  player.ListHits(game_.desk, side);
  float strengthFactor = 1;
  int chosen = Choose(side, level, strengthFactor);
  game_.seats.computer.shownCandidate = chosen;
  SceneObject& own = game_.desk.Men(side);
  SceneObject& other = game_.desk.Men(Opposite(side));
  CandidateHit h;
  if (chosen >= 0) {
    h = player.candidates[chosen];
  } else if (!NearEdgeHit(own, other, h) && !IdleFlick(own, h)) {
    return;  // nothing to strike with at all
  }
  player.candidates.clear();
  StrengthTerms t = ComputeStrength(h);
  game_.match.Strike(Match::StrikeFromPoint{{side, h.manIndex},
                                            MoveTowards(h.manPos, h.aimPoint, -ai::kCueOffset),
                                            t.strength * strengthFactor,
                                            ClampFloat(t.total + 0.5f, 0, 1),
                                            false,
                                            plan_.has_value()});
}

}  // namespace kv
