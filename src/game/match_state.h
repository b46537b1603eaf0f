// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// The match as a plain value: what a view reads, whether the match is played
// here or followed from another machine.
#include <array>
#include <cstdint>

#include "game/match_events.h"

namespace kv {

// What the side to move is doing.
enum class Phase : uint8_t { ToStrike, Drawing, Rolling };

struct MatchState {
  Phase phase = Phase::ToStrike;
  Side toMove = Side::Black;
  Side opening = Side::Black;  // the side that struck first in this match
  MatchRules rules;
  bool over = true;  // also before the first match
  // The draw strikes by itself at its end: the computer's.
  bool plannedDraw = false;
  int whiteLine = 1, blackLine = 1;
  MatchScore score;
  int roundHits = 0;
  // Each side's hits in a row that took men and lost none.
  std::array<int, 2> series{};

  int Line(Side s) const { return s == Side::White ? whiteLine : blackLine; }
  int Lost(Side s) const { return s == Side::White ? score.whiteLost : score.blackLost; }
  int Series(Side s) const { return series[static_cast<int>(s)]; }
  bool IsComputers(Side s) const { return rules.computerSide == s; }
  // The computer's side is to strike and nothing else is under way.
  bool ComputerToStrike() const { return !over && phase == Phase::ToStrike && IsComputers(toMove); }
  // A person (not the computer) is to strike, or draws the cue: every turn
  // but the computer's and the rolling men.
  bool PersonToStrike() const { return phase == Phase::ToStrike && !ComputerToStrike(); }
  bool PersonDrawing() const { return phase == Phase::Drawing && !plannedDraw; }
  // A round won by this side, from the lines as they stand, wins the match.
  bool RoundWinsMatch(Side winner) const;
  bool operator==(const MatchState&) const = default;
};

// The turn as saved states and the network have always numbered it: 0 a
// person to strike (also between matches), 1 a person drawing, 2 the men
// rolling, 3 the computer drawing, 4 the computer to strike.
int TurnCode(const MatchState& s);

// The state after one of its match's events: what the events tell, for a view
// that follows a match it does not play.
void Apply(MatchState& s, const MatchEvent& e);

}  // namespace kv
