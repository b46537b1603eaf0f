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
  switch (chosen) {
    case kv::Opponent::Easy: computer.level = Level::Easy; break;
    case kv::Opponent::Normal: computer.level = Level::Normal; break;
    case kv::Opponent::Hard: computer.level = Level::Hard; break;
    case kv::Opponent::TwoPlayers: break;  // the computer's level waits for its next match
    case kv::Opponent::Network: computer.level = Level::Normal; break;  // while no friend plays
  }
}

}  // namespace kv
