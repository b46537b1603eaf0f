// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// The input the run loop reads each frame: the window's events and a network
// friend's, in one order. A recording writes it in that order and a replay
// hands it back in that order.
#include <deque>
#include <optional>
#include <variant>

#include "app/friend_input.h"
#include "platform/platform.h"

namespace kv {

using Input = std::variant<Event, FriendEvent>;

class InputStream {
 public:
  explicit InputStream(Platform& window) : window_(window) {}

  // A friend's event: read after all the window has delivered so far (a
  // script's input of this frame included), before whatever it delivers next.
  void Hand(const FriendEvent& e);
  // The next input, if any.
  std::optional<Input> Poll();

 private:
  Platform& window_;
  // Taken from the window ahead of a friend's event, to keep their order.
  std::deque<Input> ahead_;
};

}  // namespace kv
