// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "game/self_play.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <ostream>

#include "ai/ai_constants.h"
#include "game/form.h"
#include "platform/platform.h"
#include "util/math_util.h"

namespace kv {

SelfPlay::SelfPlay(TForm1& form, int matches, std::ostream& out)
    : form_(form), out_(out), matches_(matches) {}

void SelfPlay::Report(const std::string& line) { out_ << line << '\n'; }

void SelfPlay::StartMatch() {
  ++matchesStarted_;
  lastHitEnd_ = form_.physics.Time();
  hitsThisMatch_ = 0;
  inHit_ = false;
  humanPrimed_ = false;
  Report("match " + std::to_string(matchesStarted_) + " of " + std::to_string(matches_));
  form_.Button11Click();
}

bool SelfPlay::NearEdgeHit(const SceneObject& own, const SceneObject& other, THit1& h) const {
  // The search only aims at men over the desk, but a round also goes on for
  // a man teetering just past the edge (counted within the wider bound): a
  // player would knock it off; so does self-play.
  float best = 1e9f;
  for (size_t i = 0; i < own.ChildCount(); ++i) {
    Vec3 p = own.Child(i).Position();
    if (!form_.desk.IsManInPlay(p)) continue;
    for (size_t j = 0; j < other.ChildCount(); ++j) {
      Vec3 q = other.Child(j).Position();
      if (!form_.desk.IsCountedOnDesk(q)) continue;
      float d = Distance(p, q);
      if (d < best && d > 0) {
        best = d;
        h = THit1{};
        h.ManIndex = static_cast<int>(i);
        h.TargetIndex = static_cast<int>(j);
        h.ManPos = p;
        h.TargetPos = h.AimPoint = q;
        h.Distance = d;
        h.BortDistance = 1;
      }
    }
  }
  return best < 1e9f;
}

bool SelfPlay::IdleFlick(const SceneObject& own, THit1& h) const {
  // Nothing to aim at, yet the round is not judged over (a man left the desk
  // after the last judgement): a person would play any hit so the rules look
  // again; a gentle flick towards the desk's centre does.
  for (size_t i = 0; i < own.ChildCount(); ++i) {
    Vec3 p = own.Child(i).Position();
    if (!form_.desk.IsManInPlay(p)) continue;
    h = THit1{};
    h.ManIndex = static_cast<int>(i);
    h.ManPos = p;
    h.TargetPos = h.AimPoint = {p.x * 0.5f, p.y, p.z * 0.5f};
    h.BortDistance = 1;
    return true;
  }
  return false;
}

void SelfPlay::PlayHumanHit() {
  GameState& s = form_.state;
  form_.AICalc(s.HumanIsBlack);
  int chosen = form_.AIFindBestHit();
  SceneObject& side = s.HumanIsBlack ? form_.desk.Black() : form_.desk.White();
  SceneObject& other = s.HumanIsBlack ? form_.desk.White() : form_.desk.Black();
  THit1 h;
  if (chosen >= 0) {
    h = form_.AIHitList[chosen];
  } else if (!NearEdgeHit(side, other, h) && !IdleFlick(side, h)) {
    return;  // nothing to strike with at all
  }
  form_.AIHitList.clear();
  SceneObject& man = side.Child(h.ManIndex);
  StrengthTerms t = ComputeStrength(h);
  // The bookkeeping of a person's hit.
  s.AIBlackLastCount = form_.desk.CountBlackManInDesk();
  s.AIWhiteLastCount = form_.desk.CountWhiteManInDesk();
  s.TurnState = 2;
  ++s.RoundHitCount;
  if (form_.Timer1().Enabled()) form_.Timer1().Restart(form_.platform.Now());
  form_.HitFromPoint(MoveTowards(h.ManPos, h.AimPoint, -ai::kCueOffset), man, t.strength);
  form_.sound->Play1("HITFAST1.wav", &man, ClampFloat(t.total + 0.5f, 0, 1), false, false);
  s.LastStruckMan = &man;
}

void SelfPlay::WatchHit() {
  double now = form_.physics.Time();
  bool rolling = form_.state.TurnState == 2;
  if (rolling && !inHit_) {
    inHit_ = true;
    hitStart_ = now;
    ++hits_;
    ++hitsThisMatch_;
  } else if (!rolling && inHit_) {
    inHit_ = false;
    lastHitEnd_ = now;
    maxSettle_ = std::max(maxSettle_, now - hitStart_);
    if (onHitAtRest) onHitAtRest(now - hitStart_);
  }
  if (!inHit_ && now - lastHitEnd_ > kIdleSeconds) {
    ++stalls_;
    Report("stall: no hit for " + std::to_string(kIdleSeconds) + " s in turn state " +
           std::to_string(form_.state.TurnState) + "; counted on the desk: white " +
           std::to_string(form_.desk.CountWhiteManInDesk()) + ", black " +
           std::to_string(form_.desk.CountBlackManInDesk()));
    for (const SceneObject* g : {&form_.desk.White(), &form_.desk.Black()})
      for (auto& m : g->Children()) {
        Vec3 p = m->Position();
        if (form_.desk.IsCountedOnDesk(p))
          Report("  " + g->Name() + " " + std::to_string(p.x) + " " + std::to_string(p.y) + " " +
                 std::to_string(p.z) + " awake " +
                 std::to_string(form_.physics.IsAwake(*form_.physics.BodyOf(*m))));
      }
    lastHitEnd_ = now;
    StartMatch();
  } else if (inHit_ && now - hitStart_ > kStallSeconds) {
    ++stalls_;
    Report("stall: a hit still rolling after " + std::to_string(kStallSeconds) + " s");
    inHit_ = false;
    StartMatch();
  } else if (hitsThisMatch_ > kStallHits) {
    ++stalls_;
    Report("stall: no winner after " + std::to_string(kStallHits) + " hits");
    StartMatch();
  }
}

bool SelfPlay::AfterFrame() {
  GameState& s = form_.state;
  if (matchesStarted_ == 0) {
    StartMatch();
    return true;
  }
  if (form_.tally.rounds != lastRounds_) {
    lastRounds_ = form_.tally.rounds;
    Report("round " + std::to_string(lastRounds_) + " over after " +
           std::to_string(hitsThisMatch_) + " hits of this match: white line " +
           std::to_string(s.WhiteLine) + ", black line " + std::to_string(s.BlackLine));
  }
  if (s.MatchOver) {
    ++matchesDone_;
    bool whiteWon = form_.tally.whiteMatchWins > lastWhiteWins_;
    lastWhiteWins_ = form_.tally.whiteMatchWins;
    Report(std::string("match ") + std::to_string(matchesDone_) + " won by " +
           (whiteWon ? "white" : "black") + " (the " +
           ((whiteWon != s.HumanIsBlack) ? "human's side" : "computer") + ") after " +
           std::to_string(hitsThisMatch_) + " hits");
    if (matchesDone_ >= matches_) return false;
    StartMatch();
    return true;
  }
  WatchHit();
  // The human's turn (state 0 in a running match: also when the computer
  // found nothing to strike): look at the desk twice, half a second apart, so
  // men still dropping after a set-up are not struck at.
  if (s.TurnState == 0) {
    double now = form_.platform.Now();
    if (!humanPrimed_) {
      form_.desk.CountMenMoving();
      humanPrimed_ = true;
      humanNextLook_ = now + kHumanCheck;
    } else if (now >= humanNextLook_) {
      humanNextLook_ = now + kHumanCheck;
      if (form_.desk.CountMenMoving() == 0) {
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
  const auto& t = form_.tally;
  nlohmann::json j = {{"matches", matchesDone_},
                      {"rounds", t.rounds},
                      {"hits", hits_},
                      {"draws", t.draws},
                      {"white_match_wins", t.whiteMatchWins},
                      {"black_match_wins", t.blackMatchWins},
                      {"sim_seconds", form_.physics.Time()},
                      {"wall_seconds", wallSeconds},
                      {"stalls", stalls_},
                      {"max_settle_seconds", maxSettle_},
                      {"fallback_searches", t.fallbackSearches}};
  return j.dump();
}

}  // namespace kv
