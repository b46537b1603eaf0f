// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// What follows the match's events (the show, the statistics, the network's
// sender): each is told of every event, in order, with the match's state as
// it then stands.
#include <functional>
#include <utility>
#include <vector>

#include "game/match_events.h"
#include "game/match_state.h"

namespace kv {

class MatchEventFollowers {
 public:
  using Follower = std::function<void(const MatchEvent&, const MatchState&)>;
  // The handle stops it following.
  int Follow(Follower follower) {
    followers_.emplace_back(++last_, std::move(follower));
    return last_;
  }
  void Stop(int handle) {
    std::erase_if(followers_, [handle](const auto& f) { return f.first == handle; });
  }
  void Tell(const MatchEvent& e, const MatchState& state) const {
    for (const auto& [handle, follower] : followers_) follower(e, state);
  }

 private:
  std::vector<std::pair<int, Follower>> followers_;
  int last_ = 0;
};

}  // namespace kv
