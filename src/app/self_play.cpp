// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "app/self_play.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <ostream>

#include "ai/ai_constants.h"
#include "ai/hit_strength.h"
#include "app/former_object_names.h"
#include "app/game.h"
#include "game/hard_planner.h"
#include "platform/platform.h"
#include "util/math_util.h"

namespace kv {

SelfPlay::SelfPlay(Game& game, int matches, std::ostream& out)
    : game_(game), out_(out), matches_(matches) {}

void SelfPlay::Report(const std::string& line) { out_ << line << '\n'; }

SelfPlay::Moment SelfPlay::Now() const { return {game_.physics.Time(), game_.platform.Now()}; }

double SelfPlay::Since(const Moment& then) const {
  Moment now = Now();
  return std::min(now.world - then.world, now.clock - then.clock);
}

void SelfPlay::StartMatch() {
  ++matchesStarted_;
  personPlan_.reset();
  lastHitEnd_ = Now();
  hitsThisMatch_ = 0;
  inHit_ = false;
  humanPrimed_ = false;
  Report("match " + std::to_string(matchesStarted_) + " of " + std::to_string(matches_));
  game_.StartNewMatch();
  if (LevelsGiven()) game_.seats.computer.level = LevelOf(Opposite(game_.match.opening()));
}

Level SelfPlay::LevelOf(Side side) const {
  return (side == Side::White ? levelWhite : levelBlack).value_or(Level::Normal);
}

int SelfPlay::ChooseHumanHit(Side person, float& strengthFactor) {
  strengthFactor = 1;
  Level level = LevelsGiven() ? LevelOf(person) : Level::Normal;
  if (level == Level::Easy) {
    int chosen = personPlayer_.ChooseEasy(game_.random);
    strengthFactor = personPlayer_.strengthFactor;
    return chosen;
  }
  if (level == Level::Normal || personPlayer_.candidates.empty())
    return personPlayer_.Choose(game_.match.roundHits(), game_.random);
  // Self-play's person plays at once: the plan is made here and now.
  HardPlan plan = PlanHardHit(
      MakePlanRequest(game_.physics, game_.desk, person, personPlayer_.candidates, 1.0f),
      PlannerThreads());
  personPlans_.decisionSeconds.push_back(plan.seconds);
  strengthFactor = plan.strengthFactor;
  if (plan.candidate >= 0) personPlan_.emplace(plan, game_.match, person);
  return plan.candidate;
}

int SelfPlay::PlansJudged() const {
  return game_.seats.computer.plans.judged + personPlans_.judged;
}
int SelfPlay::PlansCameTrue() const {
  return game_.seats.computer.plans.cameTrue + personPlans_.cameTrue;
}

void SelfPlay::CheckPersonPlan() {
  if (!personPlan_) return;
  personPlans_.Judge(*personPlan_, game_.match, game_.match.opening());
  personPlan_.reset();
}

std::vector<double> SelfPlay::DecisionSeconds() const {
  std::vector<double> all = game_.seats.computer.plans.decisionSeconds;
  all.insert(all.end(), personPlans_.decisionSeconds.begin(), personPlans_.decisionSeconds.end());
  return all;
}

bool SelfPlay::NearEdgeHit(const SceneObject& own, const SceneObject& other,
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

bool SelfPlay::IdleFlick(const SceneObject& own, CandidateHit& h) const {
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

void SelfPlay::PlayHumanHit() {
  Side person = game_.match.opening();
  // The person plays by the computer's own search.
  personPlayer_.ListHits(game_.desk, person);
  float strengthFactor = 1;
  int chosen = ChooseHumanHit(person, strengthFactor);
  game_.seats.computer.shownCandidate = chosen;
  SceneObject& side = game_.desk.Men(person);
  SceneObject& other = game_.desk.Men(Opposite(person));
  CandidateHit h;
  if (chosen >= 0) {
    h = personPlayer_.candidates[chosen];
  } else if (!NearEdgeHit(side, other, h) && !IdleFlick(side, h)) {
    return;  // nothing to strike with at all
  }
  personPlayer_.candidates.clear();
  StrengthTerms t = ComputeStrength(h);
  game_.match.Strike(Match::StrikeFromPoint{{person, h.manIndex},
                                            MoveTowards(h.manPos, h.aimPoint, -ai::kCueOffset),
                                            t.strength * strengthFactor,
                                            ClampFloat(t.total + 0.5f, 0, 1),
                                            false,
                                            personPlan_.has_value()});
  game_.ApplyMatchEvents();
}

bool SelfPlay::Stall(const std::string& why) {
  ++stalls_;
  Report("stall: " + why);
  return ++stalledInARow_ < kStalledMatchesInARow;
}

bool SelfPlay::GiveUp(const std::string& why) {
  Report("self-play gives up: " + why);
  gaveUp_ = true;
  return false;
}

bool SelfPlay::WatchHit() {
  Moment now = Now();
  bool rolling = game_.match.phase() == Phase::Rolling;
  if (rolling && !inHit_) {
    inHit_ = true;
    hitStart_ = now;
    ++hits_;
    ++hitsThisMatch_;
  } else if (!rolling && inHit_) {
    inHit_ = false;
    lastHitEnd_ = now;
    double settle = now.world - hitStart_.world;
    maxSettle_ = std::max(maxSettle_, settle);
    CheckPersonPlan();
    if (onHitAtRest) onHitAtRest(settle);
  }
  bool again = true;
  if (!inHit_ && Since(lastHitEnd_) > kIdleSeconds) {
    again = Stall("no hit for " + std::to_string(kIdleSeconds) + " s in turn state " +
                  std::to_string(TurnCode(game_.match.state())) + "; counted on the desk: white " +
                  std::to_string(game_.desk.CountWhiteOnDesk()) + ", black " +
                  std::to_string(game_.desk.CountBlackOnDesk()));
    for (const SceneObject* g : {&game_.desk.White(), &game_.desk.Black()})
      for (auto& m : g->Children()) {
        Vec3 p = m->Position();
        if (game_.desk.IsCountedOnDesk(p))
          Report("  " + std::string(FormerObjectName(g->Name())) + " " + std::to_string(p.x) + " " +
                 std::to_string(p.y) + " " + std::to_string(p.z) + " awake " +
                 std::to_string(game_.physics.IsAwake(*game_.physics.BodyOf(*m))));
      }
  } else if (inHit_ && Since(hitStart_) > kStallSeconds) {
    again = Stall("a hit still rolling after " + std::to_string(kStallSeconds) + " s");
    inHit_ = false;
  } else if (hitsThisMatch_ > kStallHits) {
    again = Stall("no winner after " + std::to_string(kStallHits) + " hits");
  } else {
    return true;
  }
  if (!again) return GiveUp(std::to_string(kStalledMatchesInARow) + " matches in a row stalled");
  StartMatch();
  return true;
}

bool SelfPlay::WatchPause() {
  if (!game_.state.paused) {
    pausedSince_.reset();
    return true;
  }
  double now = game_.platform.Now();
  if (!pausedSince_) pausedSince_ = now;
  if (now - *pausedSince_ <= kLongestPause) return true;
  // Playing the match again would not lift it: the pause is the player's.
  ++stalls_;
  Report("stall: the game has been paused for " + std::to_string(kLongestPause) + " s");
  return GiveUp("nobody lifts the pause");
}

bool SelfPlay::AfterFrame() {
  const Match& m = game_.match;
  if (gaveUp_) return false;
  if (matchesStarted_ == 0) {
    StartMatch();
    return true;
  }
  if (m.tally().rounds != lastRounds_) {
    lastRounds_ = m.tally().rounds;
    Report("round " + std::to_string(lastRounds_) + " over after " +
           std::to_string(hitsThisMatch_) + " hits of this match: white line " +
           std::to_string(m.whiteLine()) + ", black line " + std::to_string(m.blackLine()));
  }
  if (m.over()) {
    CheckPersonPlan();  // the match's last hit
    ++matchesDone_;
    stalledInARow_ = 0;
    bool whiteWon = m.tally().whiteMatchWins > lastWhiteWins_;
    lastWhiteWins_ = m.tally().whiteMatchWins;
    Report(std::string("match ") + std::to_string(matchesDone_) + " won by " +
           (whiteWon ? "white" : "black") + " (the " +
           ((whiteWon != (m.opening() == Side::Black)) ? "human's side" : "computer") + ") after " +
           std::to_string(hitsThisMatch_) + " hits");
    if (matchesDone_ >= matches_) return false;
    StartMatch();
    return true;
  }
  if (!WatchPause() || !WatchHit()) return false;
  // The human's turn (state 0 in a running match: also when the computer
  // found nothing to strike): look at the desk twice, half a second apart, so
  // men still dropping after a set-up are not struck at. A paused game takes
  // no hit from a person either.
  if (TurnCode(m.state()) == 0 && !game_.state.paused) {
    double now = game_.platform.Now();
    if (!humanPrimed_) {
      game_.desk.CountMenMoving();
      humanPrimed_ = true;
      humanNextLook_ = now + kHumanCheck;
    } else if (now >= humanNextLook_) {
      humanNextLook_ = now + kHumanCheck;
      if (game_.desk.CountMenMoving() == 0) {
        humanPrimed_ = false;
        PlayHumanHit();
      }
    }
  } else {
    humanPrimed_ = false;
  }
  return true;
}

std::string SelfPlay::Summary(double wallSeconds) const {
  const Match::Tally& t = game_.match.tally();
  nlohmann::json j = {{"matches", matchesDone_},
                      {"rounds", t.rounds},
                      {"hits", hits_},
                      {"draws", t.draws},
                      {"white_match_wins", t.whiteMatchWins},
                      {"black_match_wins", t.blackMatchWins},
                      {"sim_seconds", game_.physics.Time()},
                      {"wall_seconds", wallSeconds},
                      {"stalls", stalls_},
                      {"max_settle_seconds", maxSettle_},
                      {"fallback_searches", game_.seats.computer.player.fallbackSearches +
                                                personPlayer_.fallbackSearches}};
  if (LevelsGiven()) {
    j["levels"] = {{"white", LevelName(LevelOf(Side::White))},
                   {"black", LevelName(LevelOf(Side::Black))}};
    if (LevelOf(Side::White) == Level::Hard || LevelOf(Side::Black) == Level::Hard) {
      std::vector<double> d = DecisionSeconds();
      std::sort(d.begin(), d.end());
      j["decision_seconds"] = {{"median", d.empty() ? 0.0 : d[d.size() / 2]},
                               {"max", d.empty() ? 0.0 : d.back()}};
      j["plans"] = {{"judged", PlansJudged()}, {"came_true", PlansCameTrue()}};
    }
  }
  return j.dump();
}

}  // namespace kv
