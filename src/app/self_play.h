// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// The computer on both sides, for testing and benchmarking: the human's side
// is played by the same search and strength rule, and everything else goes
// through the real turn controller, the rules and the physics.
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/self_play_seat.h"
#include "game/level.h"

namespace kv {

class Game;
class SceneObject;
struct CandidateHit;

class SelfPlay {
 public:
  // Stall limits are seconds both of the world and of the game's clock: a
  // frame steps the world by whole physics steps, so at very short or long
  // frames one runs far ahead of the other, and waits (the turn timer, the
  // computer drawing its cue) follow the clock while the men follow the world.
  static constexpr double kStallSeconds = 60;  // a hit not at rest by then is a stall
  static constexpr int kStallHits = 3000;      // a match not won by then is a stall
  static constexpr double kIdleSeconds = 120;  // no hit for this long, whatever the state, too
  // A pause nobody lifts stops self-play for good: after this long (of the
  // clock) it ends the run as a stall.
  static constexpr double kLongestPause = kIdleSeconds;
  // A stalled match is played again, but not for ever.
  static constexpr int kStalledMatchesInARow = 3;

  SelfPlay(Game& game, int matches, std::ostream& out);
  ~SelfPlay();
  SelfPlay(const SelfPlay&) = delete;
  SelfPlay& operator=(const SelfPlay&) = delete;
  // Runs after each frame; false once every match is played, or once
  // self-play gives up (stalled matches in a row, a pause nobody lifts).
  bool AfterFrame();
  int Stalls() const { return stalls_; }
  // The run as one JSON line.
  std::string Summary(double wallSeconds) const;
  // The sides' levels by colour, each match played with the computer's side at
  // its colour's; neither given: both sides as the game's computer has always played.
  std::optional<Level> levelWhite, levelBlack;
  // Wall seconds of every hard decision, both sides'.
  std::vector<double> DecisionSeconds() const;
  // Hard hits judged, both sides', and of them those with the men off their plan expected.
  int PlansJudged() const;
  int PlansCameTrue() const;
  // Told when a hit's men come to rest, with the simulated seconds it took.
  std::function<void(double settleSeconds)> onHitAtRest;

 private:
  void StartMatch();
  bool LevelsGiven() const { return levelWhite || levelBlack; }
  Level LevelOf(Side side) const;
  // Reports a stall; false when it makes too many in a row.
  bool Stall(const std::string& why);
  bool GiveUp(const std::string& why);  // always false
  // False once self-play gives up.
  bool WatchHit();
  bool WatchPause();
  void Report(const std::string& line);

  Game& game_;
  // The person's side, played by the computer's search; the person's seat
  // again once self-play is over.
  SelfPlaySeat seat_;
  void CheckPersonPlan();
  std::ostream& out_;
  int matches_, matchesStarted_ = 0, matchesDone_ = 0;
  int hits_ = 0, hitsThisMatch_ = 0, stalls_ = 0;
  int lastRounds_ = 0, lastWhiteWins_ = 0;
  int stalledInARow_ = 0;
  bool inHit_ = false, gaveUp_ = false;
  // A moment in both of the run's times.
  struct Moment {
    double world = 0, clock = 0;
  };
  Moment Now() const;
  // Seconds since then, counted only as far as both times have gone.
  double Since(const Moment& then) const;
  Moment hitStart_, lastHitEnd_;
  double maxSettle_ = 0;
  std::optional<double> pausedSince_;  // clock
};

}  // namespace kv
