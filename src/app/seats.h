// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// Who plays each side. This machine's person plays the home side; the other
// side's seat, the opponent, is chosen between matches: the computer at a
// level, the person here too (two people share the mouse), or a player on
// another machine (the friend a host plays, or the host a guest follows).
#include "app/computer_seat.h"
#include "app/opponent.h"
#include "app/person_seat.h"
#include "app/remote_seat.h"
#include "game/side.h"

namespace kv {

class Game;

class Seats {
 public:
  explicit Seats(Game& game) : computer(game), person(game), remote(game) {}
  Seats(const Seats&) = delete;
  Seats& operator=(const Seats&) = delete;

  ComputerSeat computer;
  PersonSeat person;
  RemoteSeat remote;

  // The seat of a side, the person's home side given.
  Seat& Of(Side side, Side home) { return side == home ? *home_ : *opponent_; }
  // The home side is played by the person here, or by self-play's computer.
  void SitAtHome(Seat& seat) { home_ = &seat; }
  Seat& Opponent() const { return *opponent_; }
  bool AgainstComputer() const { return opponent_ == &computer; }
  // A player on another machine plays the other side.
  bool OverNetwork() const { return opponent_ == &remote; }
  // The host's: the friend plays the other side, striking over the network.
  bool FriendPlays() const { return OverNetwork() && !remote.hostsTheMatch; }
  // The guest's: the host plays the match and runs its rules; this machine shows it.
  bool FollowsHost() const { return OverNetwork() && remote.hostsTheMatch; }

  // The opponent the player chose (Tab, the settings), from the next match on.
  kv::Opponent chosen = kv::Opponent::Normal;
  // The opponent of the match in play, or of the next one between matches.
  kv::Opponent Played() const {
    return AgainstComputer() ? kv::Opponent::Computer(computer.level) : kv::Opponent::TwoPlayers;
  }
  // The chosen opponent sits down (between matches). A friend over the network
  // keeps the seat unless the host chose another opponent by the level key.
  void SitChosen(bool networkKey);
  // A friend joined, or the host is followed: the remote seat plays the other side.
  void SitRemote(bool hostsTheMatch) {
    remote.hostsTheMatch = hostsTheMatch;
    opponent_ = &remote;
  }
  // The computer takes the other side, at the given level.
  void SitComputer() {
    remote.hostsTheMatch = false;
    opponent_ = &computer;
  }

 private:
  Seat* home_ = &person;
  Seat* opponent_ = &computer;
};

}  // namespace kv
