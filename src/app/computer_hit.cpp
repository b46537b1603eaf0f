// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The computer plays its chosen hit: the cue draws back behind the striker,
// and when it ends the striker is struck towards the aim point.
#include "ai/ai_constants.h"
#include "app/game.h"
#include "platform/platform.h"
#include "util/cp1251.h"
#include "util/math_util.h"

namespace kv {

std::vector<Vec3> Game::MenPositions(const SceneObject& side) const {
  std::vector<Vec3> p;
  p.reserve(side.ChildCount());
  for (auto& m : side.Children()) p.push_back(m->Position());
  return p;
}

void Game::ListCandidateHits(Side striker) {
  const SceneObject& own = striker == Side::Black ? desk.Black() : desk.White();
  const SceneObject& other = striker == Side::Black ? desk.White() : desk.Black();
  kv::ListHits(
      MenPositions(own), MenPositions(other), [this](Vec3 p) { return desk.IsManOnDesk(p); },
      candidateHits);
}

int Game::ChooseComputerHit() {
  SearchReport report;
  int chosen = kv::ChooseBestHit(candidateHits, match.roundHits(), random, &report);
  if (report.usedFallback) ++fallbackSearches;
  shownCandidate = chosen;
  return chosen;
}

void Game::StartComputerCue() {
  if (chosenHit < 0 || chosenHit >= static_cast<int>(candidateHits.size())) return;
  if (desk.CountMenMoving() != 0) return;
  const CandidateHit& h = candidateHits[chosenHit];
  Side side = match.computerSide();
  SceneObject& group = side == Side::Black ? desk.Black() : desk.White();
  if (h.ManIndex < 0 || h.ManIndex >= static_cast<int>(group.ChildCount())) {
    ShowError("Error ! HitAI");
    match.HandTurnToPerson();
    ApplyMatchEvents();
    return;
  }
  StrengthTerms t = ComputeStrength(h);
  bool weakened = IsHandicapped(match.Lost(match.personSide()), match.Line(Player::Person),
                                match.computerSeries(), match.MenOnDesk(Player::Person));
  float strength = weakened ? t.strength * ai::kHandicapFactor : t.strength;
  Vec3 behindAim = MoveTowards(h.ManPos, h.AimPoint, -ai::kCueOffset);
  match.BeginComputerDraw({Player::Computer, side, &group.Child(h.ManIndex), behindAim, strength,
                           ClampFloat(t.total + 0.5f, 0, 1), weakened});
  cue->PlaceByDirection(h.ManPos, behindAim);
  cue->BeginDraw(MoveTowards(h.ManPos, h.TargetPos, -ai::kCueOffset));
}

void Game::ForgetComputerHit() {
  candidateHits.clear();
  shownCandidate = -1;
  chosenHit = -1;
  places.candidateLine.visible = false;
}

void Game::ShowCandidateLines() {
  SceneObject& lines1 = places.candidateLine;
  chosenHit = shownCandidate;
  if (shownCandidate == -1) {
    lines1.visible = false;
    return;
  }
  if (candidateHits.empty() || shownCandidate >= static_cast<int>(candidateHits.size())) {
    shownCandidate = -1;
    chosenHit = -1;
    lines1.visible = false;
    return;
  }
  const CandidateHit& h = candidateHits[shownCandidate];
  auto& path = std::get<LinesShape>(lines1.shape);
  path.nodes = {MoveTowards(h.ManPos, h.TargetPos, -10),
                h.ManPos,
                h.TargetPos,
                h.AimPoint,
                h.TargetPos,
                h.EdgePoint};
  lines1.SetPosition({0, 0.3f, 0});
  lines1.ShapeChanged();
  lines1.visible = true;
  if (h.EdgeIndex >= 0 && h.EdgeIndex <= 3) {
    SceneObject& lines2 = lines1.Child(0);
    std::get<LinesShape>(lines2.shape).nodes = {DeskEdges[h.EdgeIndex][0],
                                                DeskEdges[h.EdgeIndex][1]};
    lines2.ShapeChanged();
  }
}

}  // namespace kv
