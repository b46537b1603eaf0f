// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// The person's side in self-play, played by the computer's own search. On
// its turn it looks at the desk as a person would, twice half a second apart,
// so men still dropping after a set-up are not struck at; then it strikes at
// once, with no cue drawn, at the level its colour is given. A man just past
// the edge, or nothing to aim at, still gets a hit so the round goes on.
#include <optional>

#include "app/seat.h"
#include "game/computer_player.h"
#include "game/hard_planner.h"
#include "game/level.h"
#include "game/side.h"

namespace kv {

class Game;
class SceneObject;
struct CandidateHit;

class SelfPlaySeat final : public Seat {
 public:
  explicit SelfPlaySeat(Game& game) : game_(game) {}

  bool TakesLocalInput() const override { return false; }
  bool IsComputer() const override { return true; }
  // Every frame: looks, and strikes once the men are seen at rest.
  void Frame() override;

  static constexpr double kLookGap = 0.5;  // seconds between its looks at the desk

  // Strikes one of the side's men, chosen at the level; nothing when no man
  // of the side can strike.
  void Strike(Side side, Level level);
  // The hit is at rest: a planned one is judged against its plan.
  void JudgePlan(Side side);
  // A new match: no plan is under way, and the desk is looked at afresh.
  void NewMatch() {
    plan_.reset();
    primed_ = false;
  }

  // The level it plays this match at.
  Level level = Level::Normal;

  ComputerPlayer player;
  // What the hard level's plans came to.
  PlanRecord plans;

 private:
  // The choice at the level; -1 when there is none.
  int Choose(Side side, Level level, float& strengthFactor);
  bool IdleFlick(const SceneObject& own, CandidateHit& h) const;
  bool NearEdgeHit(const SceneObject& own, const SceneObject& other, CandidateHit& h) const;

  Game& game_;
  std::optional<PlannedOutcome> plan_;  // the planned hit under way
  bool primed_ = false;                 // looked once this turn
  double nextLook_ = 0;                 // clock
};

}  // namespace kv
