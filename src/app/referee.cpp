// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "app/referee.h"

#include "app/game.h"
#include "game/stroke_rule.h"

namespace kv {

void LocalReferee::Step(double deltaTime) { game_.match.Step(deltaTime); }

bool LocalReferee::Judge() { return game_.match.JudgeAtRest(); }

void LocalReferee::StrikeDrawn(float drawnFraction) {
  auto [strength, loudness] = StrokeOfDraw(drawnFraction, game_.random);
  game_.seats.person.StrikeTarget(strength, loudness);
}

bool FollowedReferee::Judge() {
  // The person may draw only once the men shown have come to rest, which
  // is told tick by tick as the rules do.
  game_.desk.CountMenMoving();
  return false;
}

void FollowedReferee::StrikeDrawn(float) {
  Camera& cam = game_.scene.camera;
  SceneObject* man = Desk::ManOf(cam.target);
  if (!man || !sendStrike) {
    game_.match.CancelDraw();
    return;
  }
  // The host strikes and judges; the men roll here as the host tells.
  game_.match.StrokeSent();
  sendStrike(man->IndexInParent(), StrokeDirection(cam.position, cam.target->WorldPosition()),
             game_.match.DrawSeconds());
}

}  // namespace kv
