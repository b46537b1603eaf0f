// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// A player on another machine. On the host it is the friend, whose strikes
// the network session brings and this machine's rules judge, through the same
// strike path as the person's; on a guest it is the host, who plays the match.
#include <string>

#include "app/friend_input.h"
#include "app/seat.h"
#include "util/math_util.h"

namespace kv {

class Game;

class RemoteSeat final : public Seat {
 public:
  explicit RemoteSeat(Game& game) : game_(game) {}

  bool TakesLocalInput() const override { return false; }

  // The host's: a friend plays the other side here, striking over the network.
  bool FriendSeated() const;

  // The host's: what the friend did (joined, struck, left).
  void Act(const FriendEvent& e);
  // The guest's: begins or stops following the host's match.
  void FollowHost(bool on);

  // The host's: whether the friend may strike their man with this index now;
  // why not, if not.
  bool MayStrike(int man, std::string& why) const;
  // The host's: the friend strikes their man with this index in the given
  // direction (unit length), the cue drawn for so many seconds.
  void Strike(int man, Vec3 direction, float seconds);

 private:
  // The friend plays the other side from a new match on; a match the person
  // had begun against the computer gives way to it.
  void Joined();
  // The computer takes the friend's side at once, at the normal level.
  void Left();

  Game& game_;
};

}  // namespace kv
