// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "app/remote_seat.h"

#include <algorithm>

#include "app/game.h"
#include "game/stroke_rule.h"

namespace kv {

bool RemoteSeat::MayStrike(int man, std::string& why) const {
  const Game& g = game_;
  if (!g.seats.FriendPlays()) {
    why = "no friend plays here";
  } else if (g.match.over() || !g.match.state().PersonToStrike() ||
             g.match.toMove() == g.HomeSide()) {
    why = "a strike out of turn";
  } else if (g.state.paused) {
    why = "a strike while the game is paused";
  } else {
    const SceneObject& side = g.desk.Men(Opposite(g.HomeSide()));
    if (man < 0 || man >= static_cast<int>(side.ChildCount()) ||
        !g.desk.IsManInPlay(side.Child(man).Position()))
      why = "man " + std::to_string(man) + " is not in play";
    else
      return true;
  }
  return false;
}

void RemoteSeat::Strike(int man, Vec3 direction, float seconds) {
  std::string why;
  if (!MayStrike(man, why)) return;
  Game& g = game_;
  Side side = Opposite(g.HomeSide());
  SceneObject& struck = g.desk.Men(side).Child(man);
  float fraction = std::clamp(seconds / Match::kDrawSeconds, 0.0f, 1.0f);
  auto [strength, loudness] = StrokeOfDraw(fraction, g.random);
  g.match.Strike({{side, man}, Normalize(direction) * strength, struck.WorldPosition(), loudness});
}

}  // namespace kv
