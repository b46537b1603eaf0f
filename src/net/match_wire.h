// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// The match's events and rule state as sent, and back: the host turns what
// its match tells into messages, the guest turns them into the events its
// show plays. A man travels as his index in his side; the game object knows
// which man that is.
#include <functional>
#include <optional>

#include "game/match.h"
#include "net/protocol.h"

namespace kv::net {

// A man's index in his side (0 to 7), or -1 for an object that is none.
using ManIndexOf = std::function<int(const SceneObject* man)>;
// A side's man by index, or null when there is none.
using ManAt = std::function<SceneObject*(Side side, int index)>;

// The event as sent; nothing for a struck man without an index. Scores beyond
// the wire's width are held at its largest.
std::optional<WireEvent> ToWire(const MatchEvent& event, const ManIndexOf& manIndex);
// The event as the match told it; nothing when the struck man is not found.
std::optional<MatchEvent> FromWire(const WireEvent& event, const ManAt& manAt);
// The rules' state as sent; counts beyond the wire's widths are held at their largest.
RuleState RuleStateOf(const Match& match);

}  // namespace kv::net
