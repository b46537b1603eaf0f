// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// The computer in its seat, at a level: when its side is to strike with the
// men at rest it lists its hits and chooses one (the hard level plans it on
// other threads), draws the cue behind the striker, and the match strikes at
// the draw's end. The developer view shows the chosen hit's lines.
#include <optional>

#include "app/seat.h"
#include "game/computer_player.h"
#include "game/hard_planner.h"
#include "game/level.h"
#include "game/side.h"

namespace kv {

class Game;

class ComputerSeat final : public Seat {
 public:
  explicit ComputerSeat(Game& game) : game_(game) {}

  bool TakesLocalInput() const override { return false; }
  bool IsComputer() const override { return true; }
  void Struck() override { Forget(); }
  void Frame() override { TakePlanWhenMade(); }

  // The hard computer plans on other threads from its turn's first timer tick
  // and takes the plan from this tick after it on, in the first frame that
  // finds it made: a window never waits for it; a headless run does, so its
  // hits start on the same frames every time, and a recording says when.
  static constexpr int kThinkingTicks = 2;

  // The turn timer's tick, after the match's judgement: a planned hit judged
  // is compared with its plan, and the computer chooses when it is to.
  void TimerTick(bool toChoose) override;
  // Every frame: the hard computer's plan is taken once made.
  void TakePlanWhenMade();
  // Lists the hits, chooses one and starts the draw; with nothing to strike,
  // the turn passes to the other side.
  void Choose();
  // The cue draws back behind the chosen man; the match strikes when the draw is over.
  void StartDraw();
  // After the computer's stroke: no candidate is chosen or shown.
  void Forget();
  // A plan for a position that is no more (a new match, another opponent).
  void StopThinking();
  bool Thinking() const { return thinking_.Busy(); }
  // The developer view of the chosen candidate's lines.
  void ShowCandidateLines();

  Level level = Level::Normal;
  ComputerPlayer player;
  int shownCandidate = -1;  // the developer view's candidate
  // What the hard computer's plans came to.
  PlanRecord plans;

 private:
  // The side the computer plays (the side to move when it plays none).
  Side OwnSide() const;
  void StartThinking();
  void TakePlan();
  // Compares a judged planned hit with its plan.
  void CheckPlan();

  Game& game_;
  BackgroundPlan thinking_;
  int thinkingTicks_ = 0;
  // The planned hit under way, and whether it has been struck yet.
  struct PlanUnderWay {
    PlannedOutcome outcome;
    Side striker;
    bool struck = false;
  };
  std::optional<PlanUnderWay> planUnderWay_;
};

}  // namespace kv
