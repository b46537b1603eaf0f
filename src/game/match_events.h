// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// What the match tells, in order, after each command: every event names sides
// and men, never who plays them.
#include <optional>
#include <variant>

#include "game/side.h"

namespace kv {

// A man: his side and his index among its men (0 to 7).
struct ManId {
  Side side = Side::White;
  int index = 0;
  bool operator==(const ManId&) const = default;
};

// Men lost by each side in the match so far.
struct MatchScore {
  int whiteLost = 0, blackLost = 0;
  bool operator==(const MatchScore&) const = default;
};

// What a match is played under, fixed at its start. Against the computer its
// hits are weakened for a badly losing opponent, and losing too many men earns
// it a notice; two people (here or over the network) play without either.
struct MatchRules {
  std::optional<Side> computerSide;
  bool operator==(const MatchRules&) const = default;
};

namespace event {
struct MatchStarted {
  Side opening;  // drawn at random: it strikes first
  MatchRules rules;
};
struct RoundSetUp {
  int whiteLine, blackLine;
};
// A side strikes only its own men: the man names the striker.
struct HitStruck {
  ManId man;
  float loudness;  // of the stroke's sound, 0 to 1
  bool weakened;   // the computer's hit, weakened in its opponent's favour
};
// A draw ended without a stroke: held too long.
struct DrawDropped {};
// A hit came to rest: the men of the other side it took and of its own it
// lost (a man back on the desk counts against these).
struct HitJudged {
  Side striker;
  int taken, lost;
  bool ChangedNothing() const { return taken == 0 && lost == 0; }
};
// The computer has lost so many men that it is told it will not leave.
struct ComputerHumbled {};
struct RoundDrawn {
  MatchScore score;
};
struct RoundWon {
  Side winner;
  MatchScore score;
};
struct MatchWon {
  Side winner;
  MatchScore score;
};
// The side to move changed hands at a judgement.
struct TurnChanged {
  Side toMove;
};
// A side that is not the computer's may strike now (after a judgement, or the
// computer found nothing to strike).
struct TurnToStrike {
  Side side;
};
}  // namespace event

using MatchEvent =
    std::variant<event::MatchStarted, event::RoundSetUp, event::HitStruck, event::HitJudged,
                 event::ComputerHumbled, event::RoundDrawn, event::RoundWon, event::MatchWon,
                 event::TurnChanged, event::TurnToStrike, event::DrawDropped>;

}  // namespace kv
