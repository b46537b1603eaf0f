// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "app/self_play.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <ostream>

#include "app/former_object_names.h"
#include "app/game.h"
#include "platform/platform.h"
#include "util/math_util.h"

namespace kv {

// Runs a series of matches in which a computer-driven seat strikes for the home side too.
// AfterFrame does the work, once a frame: it starts the first match, reports rounds and wins as
// the match's tallies change, and otherwise lets WatchPause and then WatchHit look for a run that
// has stopped moving. StartMatch clears the per-match counters, while the totals run on for
// Summary to read. The game keeps a pointer to seat_ until the destructor gives the home side back
// to the person's seat, so the game must outlive this object.
SelfPlay::SelfPlay(Game& game, int matches, std::ostream& out)
    : game_(game), seat_(game), out_(out), matches_(matches) {
  game_.seats.SitAtHome(seat_);
}

SelfPlay::~SelfPlay() { game_.seats.SitAtHome(game_.seats.person); }

void SelfPlay::CheckPersonPlan() { seat_.JudgePlan(game_.match.opening()); }

void SelfPlay::Report(const std::string& line) { out_ << line << '\n'; }

SelfPlay::Moment SelfPlay::Now() const { return {game_.physics.Time(), game_.platform.Now()}; }

// The smaller of the two elapsed times counts: if the world ran 70 s while the clock ran 10 s,
// this gives 10, and a 60 s limit is not yet reached.
double SelfPlay::Since(const Moment& then) const {
  Moment now = Now();
  return std::min(now.world - then.world, now.clock - then.clock);
}

void SelfPlay::StartMatch() {
  ++matchesStarted_;
  seat_.NewMatch();
  lastHitEnd_ = Now();
  hitsThisMatch_ = 0;
  inHit_ = false;
  Report("match " + std::to_string(matchesStarted_) + " of " + std::to_string(matches_));
  game_.StartNewMatch();
  // Read after the new match has begun, because it tells which colour seat_ plays now, and the
  // levels belong to colours. With no level given, seat_ plays at Normal and the computer's own
  // level is left as it was.
  Side home = game_.match.opening();
  seat_.level = LevelOf(home);
  if (LevelsGiven()) game_.seats.computer.level = LevelOf(Opposite(home));
}

Level SelfPlay::LevelOf(Side side) const {
  return (side == Side::White ? levelWhite : levelBlack).value_or(Level::Normal);
}

int SelfPlay::PlansJudged() const { return game_.seats.computer.plans.judged + seat_.plans.judged; }
int SelfPlay::PlansCameTrue() const {
  return game_.seats.computer.plans.cameTrue + seat_.plans.cameTrue;
}

std::vector<double> SelfPlay::DecisionSeconds() const {
  std::vector<double> all = game_.seats.computer.plans.decisionSeconds;
  all.insert(all.end(), seat_.plans.decisionSeconds.begin(), seat_.plans.decisionSeconds.end());
  return all;
}

bool SelfPlay::Stall(const std::string& why) {
  ++stalls_;
  Report("stall: " + why);
  // Only a won match sets this count back to zero. With a limit of 3, the first two stalls in a
  // row return true and the third returns false.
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
  // inHit_ remembers the phase seen last frame, so a hit is counted once, on the frame it is first
  // seen rolling, and ends once, on the first frame it is not.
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
    // The hit is given up without a settle time, so it never enters maxSettle_.
    inHit_ = false;
  } else if (hitsThisMatch_ > kStallHits) {
    again = Stall("no winner after " + std::to_string(kStallHits) + " hits");
  } else {
    return true;
  }
  if (!again) return GiveUp(std::to_string(kStalledMatchesInARow) + " matches in a row stalled");
  // The stalled match is replaced without raising matchesDone_, so it does not count towards the
  // matches asked for.
  StartMatch();
  return true;
}

bool SelfPlay::WatchPause() {
  if (!game_.state.paused) {
    pausedSince_.reset();
    return true;
  }
  double now = game_.platform.Now();
  // Set on the first paused frame and cleared when the pause lifts, so separate pauses do not add
  // up.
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
    // This branch returns before WatchHit can see the hit end, so its plan is judged here.
    // JudgePlan drops the plan it has judged, so a second call does nothing.
    CheckPersonPlan();  // the match's last hit
    ++matchesDone_;
    stalledInARow_ = 0;
    // The winner is read from the running tally: white's wins going from 2 to 3 means white won,
    // and an unchanged count means black did.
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
                                                seat_.player.fallbackSearches}};
  if (LevelsGiven()) {
    j["levels"] = {{"white", LevelName(LevelOf(Side::White))},
                   {"black", LevelName(LevelOf(Side::Black))}};
    if (LevelOf(Side::White) == Level::Hard || LevelOf(Side::Black) == Level::Hard) {
      std::vector<double> d = DecisionSeconds();
      std::sort(d.begin(), d.end());
      // The median is the upper of the middle two for an even count: of four sorted times it takes
      // the third. No decisions gives 0 for both.
      j["decision_seconds"] = {{"median", d.empty() ? 0.0 : d[d.size() / 2]},
                               {"max", d.empty() ? 0.0 : d.back()}};
      j["plans"] = {{"judged", PlansJudged()}, {"came_true", PlansCameTrue()}};
    }
  }
  return j.dump();
}

}  // namespace kv
