// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// The person's side in self-play, played by the computer's own search: told
// when to strike (self-play looks at the desk as a person would), it strikes
// at once, with no cue drawn, at the level its colour is given; a man just
// past the edge, or nothing to aim at, still gets a hit so the round goes on.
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

  // Strikes one of the side's men, chosen at the level; nothing when no man
  // of the side can strike.
  void Strike(Side side, Level level);
  // The hit is at rest: a planned one is judged against its plan.
  void JudgePlan(Side side);
  // A new match: no plan is under way.
  void ForgetPlan() { plan_.reset(); }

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
};

}  // namespace kv
