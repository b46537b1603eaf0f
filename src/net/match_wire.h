// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// The match's events and rule state as sent, and back: the host turns what
// its match tells into messages, the guest turns them into the events its
// show plays. A man travels as his index in his side; the game object knows
// which man that is.
#include <optional>

#include "game/match.h"
#include "net/protocol.h"

namespace kv::net {

// The host's event as sent, read against the host's match as it stands after
// it: the host's person plays the side that opened the match. Scores beyond
// the wire's width are held at its largest.
std::optional<WireEvent> ToWire(const MatchEvent& event, const MatchState& host);
// The event as the host's match told it, read against the host's state as
// followed so far; nothing for a man no side has. The wire tells only whether
// a hit took men and whether it lost its own: a count of 1 stands for some.
std::optional<MatchEvent> FromWire(const WireEvent& event, const MatchState& followed);
// The rules' state as sent; counts beyond the wire's widths are held at their largest.
RuleState RuleStateOf(const Match& match);
// The host's rules' state as this machine follows it; what the wire does not
// carry is kept from the state followed so far.
MatchState FollowedState(const RuleState& sent, MatchState followed);
// A judged hit as the wire numbers it, told of the host's person playing the
// opening side: 1 nothing changed; 2 to 5 the person's hit, 6 to 9 the
// other's (black took, black lost own, white took, white lost own).
uint8_t OutcomeCode(const event::HitJudged& judged, Side opening);

}  // namespace kv::net
