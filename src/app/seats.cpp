// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "app/seats.h"

namespace kv {

void Seats::SitChosen(bool networkKey) {
  // The host chose another opponent: the friend's matches are over.
  if (networkKey && chosen != kv::Opponent::Network && FriendPlays()) SitComputer();
  if (!OverNetwork())
    opponent_ = chosen == kv::Opponent::TwoPlayers ? static_cast<Seat*>(&person) : &computer;
  // Two players: the computer's level waits for its next match. The network:
  // the normal computer plays while no friend does.
  if (chosen.IsComputer())
    computer.level = chosen.level;
  else if (chosen == kv::Opponent::Network)
    computer.level = Level::Normal;
}

}  // namespace kv
