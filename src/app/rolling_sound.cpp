// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "app/rolling_sound.h"

#include "app/game.h"
#include "game/game_constants.h"

namespace kv {

void RollingSound::Listen(Game& game, double sceneTime) {
  // Outside the rolling phase both fields keep their values, so a new hit's first look compares
  // with the previous count.
  if (game.match.phase() != Phase::Rolling || sceneTime <= nextLook_) return;
  nextLook_ = sceneTime + game::kMovementWatchPeriod;
  int n = game.desk.CountMenMoving();
  if (n > lastMoving_) {
    const SceneObject* at =
        game.state.lastStruckMan ? game.state.lastStruckMan : &game.places.fastTarget;
    // A draw of 20 gives 0.7.
    game.sound->PlaySound("HITFAST1.wav", at, game.random.Int(50) / 100.0f + 0.5f, false, false);
  }
  // Stored after a fall too, so counts of 3, 1, 2 knock again at the 2.
  lastMoving_ = n;
}

}  // namespace kv
