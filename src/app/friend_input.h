// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// What a friend playing over the network did, as the game reads it.
#include <cstdint>

namespace kv {

// The friend joined, struck one of their own men (its index in their side,
// the stroke's direction, the seconds the cue was drawn) or left. It comes in
// the game's input among the window's events (app/input_stream.h), so that a
// recording holds it and a replay plays it without a network.
struct FriendEvent {
  enum class Kind : uint8_t { Joined, Strike, Left };
  Kind kind = Kind::Joined;
  int man = 0;
  float x = 0, y = 0, z = 0;  // the stroke's direction, unit length
  float seconds = 0;
  bool operator==(const FriendEvent&) const = default;
};

}  // namespace kv
