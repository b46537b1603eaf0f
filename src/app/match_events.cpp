// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The match's events reach the show in the order they came; the game keeps
// what belongs to the run beside it: the struck man, the turn timer, the
// computer's chosen hit and the person's cue.
#include <variant>

#include "app/game.h"
#include "app/player_files.h"
#include "game/game_constants.h"
#include "presentation/cue.h"
#include "presentation/match_show.h"

namespace kv {

void Game::ApplyMatchEvents() {
  for (const MatchEvent& e : match.TakeEvents()) ApplyMatchEvent(e);
}

void Game::ApplyMatchEvent(const MatchEvent& e) {
  const auto* hit = std::get_if<event::HitStruck>(&e);
  if (hit) {
    state.lastStruckMan = &desk.Men(hit->man.side).Child(static_cast<size_t>(hit->man.index));
    if (turnTimer_.Enabled()) turnTimer_.Restart(platform.Now());  // judged a whole tick later
  }
  followers.Tell(e, match.state());
  if (hit) SeatOf(hit->man.side).Struck();
  // Two people at one machine: the view turns to the desk from the side whose turn it now is.
  if (std::holds_alternative<event::TurnChanged>(e) && seats.BothSidesHere() && show &&
      features.viewAids)
    ShowDeskView();
  if (std::holds_alternative<event::TurnToStrike>(e)) seats.person.OfferCue();
}

void Game::StrikeNothing(SceneObject* at, float loudness) {
  match.StrikeNothing();
  if (turnTimer_.Enabled()) turnTimer_.Restart(platform.Now());
  sound->PlaySound("HITFAST1.wav", at, loudness, false, false);
  state.lastStruckMan = at;
}

}  // namespace kv
