// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The computer plays its chosen hit: the cue draws back behind the striker,
// and when the match's draw is over the striker is struck towards the aim
// point. The developer view shows the chosen hit's lines.
#include "ai/ai_constants.h"
#include "ai/hit_strength.h"
#include "app/game.h"
#include "platform/platform.h"
#include "presentation/cue.h"
#include "util/math_util.h"
#include "util/translate.h"

namespace kv {

void Game::ComputerChooses() {
  computer.planned = false;
  computer.ListHits(desk, ComputerSide());
  if (computer.candidates.empty()) match.PassTurn(ComputerSide());
  ApplyMatchEvents();
  if (level == Level::Hard && match.state().ComputerToStrike()) {
    StartThinking();
    return;
  }
  shownCandidate = level == Level::Easy ? computer.ChooseEasy(random)
                                        : computer.Choose(match.roundHits(), random);
  if (places.candidateLines.visible) ShowCandidateLines();
  StartComputerDraw();
  // A search that chose nothing must not keep the computer's turn for ever.
  if (match.state().ComputerToStrike() && computer.chosen < 0) match.PassTurn(ComputerSide());
  ApplyMatchEvents();
}

void Game::StartThinking() {
  Side side = ComputerSide();
  thinking_.Start(MakePlanRequest(physics, desk, side, computer.candidates,
                                  match.Handicapped(side) ? ai::kHandicapFactor : 1.0f),
                  PlannerThreads());
  thinkingTicks_ = 0;
}

void Game::TakePlan() {
  HardPlan plan = thinking_.Take();
  // The hit is planned for the position it was asked in; anything else is
  // left to the next tick's choice.
  if (!match.state().ComputerToStrike() || plan.candidate < 0 ||
      plan.candidate >= static_cast<int>(computer.candidates.size()))
    return;
  plans.decisionSeconds.push_back(plan.seconds);
  computer.chosen = shownCandidate = plan.candidate;
  computer.strengthFactor = plan.strengthFactor;
  computer.planned = true;
  if (places.candidateLines.visible) ShowCandidateLines();
  StartComputerDraw();
  if (match.phase() == Phase::Drawing && match.state().plannedDraw)
    planUnderWay_ = PlanUnderWay{PlannedOutcome(plan, match, ComputerSide()), ComputerSide()};
  ApplyMatchEvents();
}

void Game::CheckPlan() {
  if (!planUnderWay_) return;
  if (match.phase() == Phase::Rolling) {
    planUnderWay_->struck = true;
    return;
  }
  if (!planUnderWay_->struck) {
    // The draw goes on, or the draw was dropped with the match (a new one began).
    if (!(match.phase() == Phase::Drawing && match.state().plannedDraw)) planUnderWay_.reset();
    return;
  }
  plans.Judge(planUnderWay_->outcome, match, planUnderWay_->striker);
  planUnderWay_.reset();
}

void Game::StartComputerDraw() {
  if (!computer.HasChoice()) return;
  if (desk.CountMenMoving() != 0) return;
  std::optional<ComputerPlayer::Plan> plan = computer.PlanStroke(match, desk);
  if (!plan) {
    ShowError(Translate("Error ! HitAI"));
    match.PassTurn(ComputerSide());
    ApplyMatchEvents();
    return;
  }
  match.BeginPlannedDraw(plan->stroke);
  cue->PlaceByDirection(plan->cueAt, plan->stroke.from);
  cue->BeginDraw(plan->drawTo);
}

void Game::ForgetComputerHit() {
  computer.Forget();
  shownCandidate = -1;
  places.candidateLine.visible = false;
}

void Game::ShowCandidateLines() {
  SceneObject& lines1 = places.candidateLine;
  computer.chosen = shownCandidate;
  if (shownCandidate == -1) {
    lines1.visible = false;
    return;
  }
  const CandidateHits& candidates = computer.candidates;
  if (candidates.empty() || shownCandidate >= static_cast<int>(candidates.size())) {
    shownCandidate = -1;
    computer.chosen = -1;
    lines1.visible = false;
    return;
  }
  const CandidateHit& h = candidates[shownCandidate];
  auto& path = std::get<LinesShape>(lines1.shape);
  path.nodes = {MoveTowards(h.manPos, h.targetPos, -10),
                h.manPos,
                h.targetPos,
                h.aimPoint,
                h.targetPos,
                h.edgePoint};
  lines1.SetPosition({0, 0.3f, 0});
  lines1.ShapeChanged();
  lines1.visible = true;
  if (h.edgeIndex >= 0 && h.edgeIndex <= 3) {
    SceneObject& lines2 = lines1.Child(0);
    std::get<LinesShape>(lines2.shape).nodes = {DeskEdges[h.edgeIndex][0],
                                                DeskEdges[h.edgeIndex][1]};
    lines2.ShapeChanged();
  }
}

}  // namespace kv
