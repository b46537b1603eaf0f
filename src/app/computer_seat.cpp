// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "app/computer_seat.h"

#include "ai/ai_constants.h"
#include "ai/hit_strength.h"
#include "app/game.h"
#include "platform/platform.h"
#include "presentation/cue.h"
#include "util/math_util.h"
#include "util/translate.h"

namespace kv {

// Without a fixed computer side this follows the side to move, so the answer can change once a
// turn is passed.
Side ComputerSeat::OwnSide() const {
  const Match& match = game_.match;
  return match.rules().computerSide.value_or(match.toMove());
}

// The plan under way is checked first on each tick, even while a search runs. A busy search blocks
// a new choice, and its ticks are counted for TakePlanWhenMade.
void ComputerSeat::TimerTick(bool toChoose) {
  CheckPlan();
  if (thinking_.Busy()) {
    ++thinkingTicks_;
  } else if (toChoose) {
    Choose();
  }
}

// A plan waits until kThinkingTicks ticks have been counted, however early the search ends. While
// the game is halted it is left where it is, for a later call.
void ComputerSeat::TakePlanWhenMade() {
  if (game_.Halted() || !thinking_.Busy() || thinkingTicks_ < kThinkingTicks) return;
  if (game_.platform.WorkFinished(thinking_.Ready())) TakePlan();
}

void ComputerSeat::StopThinking() { thinking_.Cancel(); }

// Lists the hits afresh, then either picks one and starts the draw at once or, on the hard level,
// hands the list to a search whose result arrives through TakePlan.
void ComputerSeat::Choose() {
  player.planned = false;
  player.ListHits(game_.desk, OwnSide());
  if (player.candidates.empty()) game_.match.PassTurn(OwnSide());
  // Asked after the possible pass above, so no search starts once the computer no longer has the
  // stroke.
  if (level == Level::Hard && game_.match.state().ComputerToStrike()) {
    StartThinking();
    return;
  }
  shownCandidate = level == Level::Easy ? player.ChooseEasy(game_.random)
                                        : player.Choose(game_.match.roundHits(), game_.random);
  if (game_.places.candidateLines.visible) ShowCandidateLines();
  StartDraw();
  // A search that chose nothing must not keep the computer's turn for ever.
  if (game_.match.state().ComputerToStrike() && player.chosen < 0) game_.match.PassTurn(OwnSide());
}

void ComputerSeat::StartThinking() {
  Side side = OwnSide();
  thinking_.Start(MakePlanRequest(game_.physics, game_.desk, side, player.candidates,
                                  game_.match.Handicapped(side) ? ai::kHandicapFactor : 1.0f),
                  PlannerThreads());
  // Each search has its own wait; ticks left from an earlier one would shorten it.
  thinkingTicks_ = 0;
}

void ComputerSeat::TakePlan() {
  // Taken before the tests, so a plan that no longer fits is still collected and then dropped.
  HardPlan plan = thinking_.Take();
  // The hit is planned for the position it was asked in; anything else is
  // left to the next tick's choice.
  if (!game_.match.state().ComputerToStrike() || plan.candidate < 0 ||
      plan.candidate >= static_cast<int>(player.candidates.size()))
    return;
  plans.decisionSeconds.push_back(plan.seconds);
  player.chosen = shownCandidate = plan.candidate;
  // The factor and the flag are set before StartDraw, so they are in place when player builds the
  // stroke.
  player.strengthFactor = plan.strengthFactor;
  player.planned = true;
  if (game_.places.candidateLines.visible) ShowCandidateLines();
  StartDraw();
  // StartDraw can return without a draw, for instance while men are moving, so an outcome is
  // recorded only when a planned draw has really begun.
  if (game_.match.phase() == Phase::Drawing && game_.match.state().plannedDraw)
    planUnderWay_ = PlanUnderWay{PlannedOutcome(plan, game_.match, OwnSide()), OwnSide()};
}

// Follows a plan from draw to result over several ticks: a tick in Rolling marks it struck, and
// the first tick after Rolling judges it once and forgets it. A plan whose draw ended without any
// tick seeing Rolling is dropped unjudged.
void ComputerSeat::CheckPlan() {
  if (!planUnderWay_) return;
  if (game_.match.phase() == Phase::Rolling) {
    planUnderWay_->struck = true;
    return;
  }
  if (!planUnderWay_->struck) {
    // The draw goes on, or the draw was dropped with the match (a new one began).
    if (!(game_.match.phase() == Phase::Drawing && game_.match.state().plannedDraw))
      planUnderWay_.reset();
    return;
  }
  plans.Judge(planUnderWay_->outcome, game_.match, planUnderWay_->striker);
  planUnderWay_.reset();
}

// With no choice or with men moving, nothing changes. If no stroke can be built from the choice,
// the turn is passed so that the game goes on.
void ComputerSeat::StartDraw() {
  if (!player.HasChoice()) return;
  if (game_.desk.CountMenMoving() != 0) return;
  std::optional<ComputerPlayer::Plan> plan = player.PlanStroke(game_.match, OwnSide(), game_.desk);
  if (!plan) {
    game_.ShowError(Translate("Error ! HitAI"));
    game_.match.PassTurn(OwnSide());
    return;
  }
  game_.match.BeginPlannedDraw(plan->stroke);
  game_.cue->PlaceByDirection(plan->cueAt, plan->stroke.from);
  game_.cue->BeginDraw(plan->drawTo);
}

// The shown index and the lines belong to the player's choice, so they are dropped together with
// it.
void ComputerSeat::Forget() {
  player.Forget();
  shownCandidate = -1;
  game_.places.candidateLine.visible = false;
}

// More than a display: it writes shownCandidate back to player.chosen, so the candidate shown is
// also the one that will be played. Callers must set shownCandidate first.
void ComputerSeat::ShowCandidateLines() {
  SceneObject& lines1 = game_.places.candidateLine;
  player.chosen = shownCandidate;
  if (shownCandidate == -1) {
    lines1.visible = false;
    return;
  }
  const CandidateHits& candidates = player.candidates;
  // The number may come from a longer list; with 12 candidates, 12 is the first refused, and both
  // indices return to -1.
  if (candidates.empty() || shownCandidate >= static_cast<int>(candidates.size())) {
    shownCandidate = -1;
    player.chosen = -1;
    lines1.visible = false;
    return;
  }
  const CandidateHit& h = candidates[shownCandidate];
  auto& path = std::get<LinesShape>(lines1.shape);
  // The target appears twice because the line goes out to the aim point and returns before running
  // on to the edge.
  path.nodes = {MoveTowards(h.manPos, h.targetPos, -10),
                h.manPos,
                h.targetPos,
                h.aimPoint,
                h.targetPos,
                h.edgePoint};
  lines1.SetPosition({0, 0.3f, 0});
  lines1.ShapeChanged();
  lines1.visible = true;
  // The child line marks the desk edge that the hit's line crosses; the test keeps the index
  // within the four DeskEdges.
  if (h.edgeIndex >= 0 && h.edgeIndex <= 3) {
    SceneObject& lines2 = lines1.Child(0);
    std::get<LinesShape>(lines2.shape).nodes = {DeskEdges[h.edgeIndex][0],
                                                DeskEdges[h.edgeIndex][1]};
    lines2.ShapeChanged();
  }
}

}  // namespace kv
