// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// Numbers of play over the network, named once.
#include <cstddef>
#include <cstdint>

namespace kv::net {

// The protocol. Its number changes with any change of a message's layout but
// Hello's, which stays as it is so that both sides can tell a mismatch.
inline constexpr uint16_t kProtocolVersion = 1;
inline constexpr uint16_t kDefaultPort = 27777;
// No message is longer, header included.
inline constexpr size_t kMaxMessageBytes = 1024;
// Type (u8) and payload length (u16).
inline constexpr size_t kMessageHeaderBytes = 3;
inline constexpr size_t kMinGameVersionBytes = 1;
inline constexpr size_t kMaxGameVersionBytes = 32;
inline constexpr size_t kMaxEventsPerMessage = 32;
// The outcome codes of a judged hit (event::HitJudged); 0 is "none yet".
inline constexpr uint8_t kFirstOutcome = 1;
inline constexpr uint8_t kLastOutcome = 9;
// Men's positions beyond this are no desk's, whatever the physics did.
inline constexpr float kMaxCoordinate = 1000.0f;
// A man's rotation is a unit quaternion; one further than this from unit
// length is no rotation (a zero one would turn the man into NaNs).
inline constexpr float kMaxRotationLengthError = 0.01f;
// A strike's level part: a steeper stroke is sent at the shortest, and one
// far from unit length comes from a broken guest.
inline constexpr float kMinStrikeDirectionLength = 0.5f;
inline constexpr float kMaxStrikeDirectionLength = 2.0f;

// The connection.
inline constexpr size_t kChannelCount = 2;
// A peer silent for this long is reported timed out (enet_peer_timeout's
// limit, minimum and maximum): about 4 s, within 5 s with the pings.
inline constexpr uint32_t kPeerTimeoutLimit = 32;
inline constexpr uint32_t kPeerTimeoutMinimumMs = 1000;
inline constexpr uint32_t kPeerTimeoutMaximumMs = 4000;
// A join the host has not answered within this is given up: ENet's own
// retries, doubling from a guessed round trip, would wait some 7.5 s.
inline constexpr int kJoinTimeoutMs = 5000;
// Either end lets a peer go that has not greeted it this long after the
// link was made: one that connects and says nothing holds nobody up.
inline constexpr int kGreetingTimeoutMs = 5000;
// How long Close waits for the peer to acknowledge the disconnect.
inline constexpr int kCloseWaitMs = 1000;
// Sent with a deliberate disconnect, so that the peer can tell it from a timeout.
inline constexpr uint32_t kClosedByPeerData = 1;

}  // namespace kv::net
