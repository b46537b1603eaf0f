// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// The computer on both sides, for testing and benchmarking: the human's side
// is played by the same search and strength rule, and everything else goes
// through the real turn controller, the rules and the physics.
#include <functional>
#include <iosfwd>
#include <string>

namespace kv {

class TForm1;
class SceneObject;
struct THit1;

class SelfPlay {
 public:
  static constexpr double kStallSeconds = 60;  // a hit not at rest by then is a stall
  static constexpr int kStallHits = 3000;      // a match not won by then is a stall
  static constexpr double kIdleSeconds = 120;  // no hit for this long, whatever the state, too
  static constexpr double kHumanCheck = 0.5;   // seconds between the human's looks at the desk

  SelfPlay(TForm1& form, int matches, std::ostream& out);
  // Runs after each frame; false once every match is played.
  bool AfterFrame();
  int Stalls() const { return stalls_; }
  // The run as one JSON line.
  std::string Summary(double wallSeconds) const;
  // Told when a hit's men come to rest, with the simulated seconds it took.
  std::function<void(double settleSeconds)> onHitAtRest;

 private:
  void StartMatch();
  void PlayHumanHit();
  bool IdleFlick(const SceneObject& own, THit1& h) const;
  bool NearEdgeHit(const SceneObject& own, const SceneObject& other, THit1& h) const;
  void WatchHit();
  void Report(const std::string& line);

  TForm1& form_;
  std::ostream& out_;
  int matches_, matchesStarted_ = 0, matchesDone_ = 0;
  int hits_ = 0, hitsThisMatch_ = 0, stalls_ = 0;
  int lastRounds_ = 0, lastWhiteWins_ = 0;
  bool inHit_ = false;
  double hitStart_ = 0, maxSettle_ = 0, lastHitEnd_ = 0;
  bool humanPrimed_ = false;
  double humanNextLook_ = 0;
};

}  // namespace kv
