// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// The opponent the player chooses, and the seat it takes. The choice comes
// from the command line, the settings or the level key (Tab); it holds from
// the next match on, at once between matches, and is kept in the settings
// unless it is the network (a run's own, from its command line).
#include <string>

#include "app/opponent.h"

namespace kv {

class Game;

class OpponentChoice {
 public:
  explicit OpponentChoice(Game& game) : game_(game) {}

  // Tab: the next of the computer's levels or two players (or the network,
  // when the run has it).
  void ChooseNext();
  // The opponent from the next match on, at once between matches.
  void Choose(Opponent chosen);
  // The chosen opponent sits down (between matches).
  void Apply();
  // The seats changed: the statistics count what follows for whoever now sits.
  void Seated();
  // The player chose to play over the network.
  bool NetworkChosen() const;
  // Whether the level key changes the opponent: over the network only when
  // the run's key reaches the network too.
  bool KeyChangesIt() const;
  // The opponent as the status line names it, with the key when it changes it.
  std::string StatusText() const;

 private:
  Game& game_;
};

}  // namespace kv
