// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The computer plays its chosen hit: the cue draws back behind the striker,
// and when the match's draw is over the striker is struck towards the aim
// point. The developer view shows the chosen hit's lines.
#include "app/game.h"
#include "platform/platform.h"
#include "presentation/cue.h"
#include "util/math_util.h"
#include "util/translate.h"

namespace kv {

void Game::ComputerChooses() {
  computer.ListHits(desk, match.computerSide());
  if (computer.candidates.empty()) match.HandTurnToPerson();
  ApplyMatchEvents();
  shownCandidate = computer.Choose(match.roundHits(), random);
  if (places.candidateLines.visible) ShowCandidateLines();
  StartComputerDraw();
  // A search that chose nothing must not keep the computer's turn for ever.
  if (match.turn() == Turn::ComputerToStrike && computer.chosen < 0) match.HandTurnToPerson();
  ApplyMatchEvents();
}

void Game::StartComputerDraw() {
  if (!computer.HasChoice()) return;
  if (desk.CountMenMoving() != 0) return;
  std::optional<ComputerPlayer::Plan> plan = computer.PlanStroke(match, desk);
  if (!plan) {
    ShowError(Translate("Error ! HitAI"));
    match.HandTurnToPerson();
    ApplyMatchEvents();
    return;
  }
  match.BeginComputerDraw(plan->stroke);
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
