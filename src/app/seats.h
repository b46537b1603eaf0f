// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// Who plays each side. This machine's person plays the home side; the other
// side's seat, the opponent, is chosen between matches: the computer at a
// level, the person here too (two people share the mouse), or a player on
// another machine (the friend a host plays, or the host a guest follows).
#include <optional>

#include "app/computer_seat.h"
#include "app/opponent.h"
#include "app/person_seat.h"
#include "app/referee.h"
#include "app/remote_seat.h"
#include "game/match_events.h"
#include "game/side.h"

namespace kv {

class Game;

class Seats {
 public:
  explicit Seats(Game& game)
      : computer(game), person(game), remote(game), localReferee(game), followedReferee(game) {}
  Seats(const Seats&) = delete;
  Seats& operator=(const Seats&) = delete;

  ComputerSeat computer;
  PersonSeat person;
  RemoteSeat remote;
  // The match is run here, or a guest follows the host's.
  LocalReferee localReferee;
  FollowedReferee followedReferee;
  MatchReferee& Referee() const { return *referee_; }

  // The seat of a side, the person's home side given.
  Seat& Of(Side side, Side home) { return side == home ? *home_ : *opponent_; }
  // The home side is played by the person here, or by self-play's computer.
  void SitAtHome(Seat& seat) { home_ = &seat; }
  Seat& Opponent() const { return *opponent_; }
  bool AgainstComputer() const { return opponent_ == &computer; }
  // A player on another machine plays the other side.
  bool OverNetwork() const { return opponent_ == &remote; }
  // The host's: the friend plays the other side, striking over the network.
  bool FriendPlays() const { return OverNetwork() && referee_ == &localReferee; }
  // The guest's: the host plays the match and runs its rules; this machine shows it.
  bool FollowsHost() const { return referee_ == &followedReferee; }

  // The side whose men the person here takes in hand while `toMove` is to
  // move: that side when the person plays it (two people: either), the home
  // side while the computer plays (its turns offer no stroke, but a man may
  // be chosen), none while a player on another machine moves.
  std::optional<Side> HandledHere(Side toMove, Side home) const {
    const Seat& seat = toMove == home ? *home_ : *opponent_;
    if (seat.TakesLocalInput()) return toMove;
    if (seat.IsComputer()) return home;
    return std::nullopt;
  }
  // Both sides are the person's: two people share this machine.
  bool BothSidesHere() const { return home_ == &person && opponent_ == &person; }

  // The opponent the player chose (Tab, the settings), from the next match on.
  kv::Opponent chosen = kv::Opponent::Normal;
  // The opponent of the match in play, or of the next one between matches.
  kv::Opponent Played() const {
    return AgainstComputer() ? kv::Opponent::Computer(computer.level) : kv::Opponent::TwoPlayers;
  }
  // The rules of a match the home side plays: the handicap and the texts of
  // a match against the computer when the computer sits opposite.
  MatchRules Rules(Side home) const {
    MatchRules rules;
    if (AgainstComputer()) rules.computerSide = Opposite(home);
    return rules;
  }
  // The guest's: the host is out of reach; the level key's choice falls back
  // from the network to the normal computer, whose game the guest plays.
  void GiveUpNetwork() {
    if (chosen == kv::Opponent::Network) chosen = kv::Opponent::Normal;
  }
  // The chosen opponent sits down (between matches). A friend over the network
  // keeps the seat unless the host chose another opponent by the level key.
  void SitChosen(bool networkKey);
  // A friend joined, or the host is followed: the remote seat plays the other side.
  void SitRemote(bool hostsTheMatch) {
    referee_ = hostsTheMatch ? static_cast<MatchReferee*>(&followedReferee) : &localReferee;
    opponent_ = &remote;
  }
  // The computer takes the other side, at the given level.
  void SitComputer() {
    referee_ = &localReferee;
    opponent_ = &computer;
  }

 private:
  Seat* home_ = &person;
  Seat* opponent_ = &computer;
  MatchReferee* referee_ = &localReferee;
};

}  // namespace kv
