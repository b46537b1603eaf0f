// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "app/opponent_choice.h"

#include "app/game.h"
#include "app/player_files.h"
#include "presentation/floating_messages.h"
#include "util/translate.h"

namespace kv {

// Carries the player's choice of opponent to the settings, the seats and the statistics.
// ChooseNext hands the successor to Choose, which stores it and calls Apply only when the match is
// over; Apply seats it, and Seated then points the statistics at whoever sits. The state lives in
// the Game, where the chosen opponent can differ from the seated one while a match runs.
void OpponentChoice::ChooseNext() {
  Game& g = game_;
  Choose(NextOpponent(g.seats.chosen, g.features.networkKey));
}

void OpponentChoice::Choose(Opponent chosen) {
  Game& g = game_;
  g.seats.chosen = chosen;
  if (chosen != Opponent::Network) g.RecordSetting([chosen](Settings& s) { s.opponent = chosen; });
  if (g.match.over()) Apply();
  // Without messages only the telling is skipped: the choice is already stored and, between
  // matches, seated.
  if (!g.messages) return;
  g.messages->AddMessage(OpponentText(chosen));
  if (!g.match.over()) g.messages->AddMessage(ShownText("from the next match"));
}

void OpponentChoice::Apply() {
  game_.seats.SitChosen(game_.features.networkKey);
  Seated();
}

void OpponentChoice::Seated() {
  Game& g = game_;
  if (!g.files) return;
  // A match with a friend over the network is not the player's record.
  if (g.seats.OverNetwork()) return g.files->statistics.SetOpponent(std::nullopt, true);
  Opponent played = g.seats.Played();
  g.files->statistics.SetOpponent(StatisticsKey(played), played == Opponent::TwoPlayers);
}

bool OpponentChoice::NetworkChosen() const { return game_.seats.chosen == Opponent::Network; }

bool OpponentChoice::KeyChangesIt() const {
  return game_.features.networkKey || !game_.seats.OverNetwork();
}

std::string OpponentChoice::StatusText() const {
  Opponent shown = game_.seats.OverNetwork() ? Opponent::Network : game_.seats.Played();
  return OpponentText(shown) + (KeyChangesIt() ? " (Tab)" : "");
}

}  // namespace kv
