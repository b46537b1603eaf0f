// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// The status line in the view's bottom-left corner: whose turn it is and in
// which colour, each side's men on the desk, the match's lines and the pause;
// above it, while the person draws the cue, the strength meter. Both are read
// from the match as it stands, so they can never disagree with the rules.
#include <optional>
#include <string>
#include <vector>

#include "game/match_state.h"

namespace kv {

class FloatingMessages;
struct Hud;

// The colour the player sees a side's men in (cp1251, plural): the black
// side's men are painted red.
std::string SideColourName(Side side);

// Each side's men counted on the desk.
struct MenOnDesk {
  int white = 8, black = 8;
  int Of(Side s) const { return s == Side::White ? white : black; }
};

// The status lines (cp1251) for the match as it stands: none between matches,
// only the pause while paused there; the opponent beside the turn, and a line
// while the computer plans or draws its hit. Over the network, ownSide is the
// side played here: the turn is then the player's or the friend's.
std::vector<std::string> StatusLines(const MatchState& match, MenOnDesk onDesk, bool paused,
                                     const std::string& opponent = {},
                                     bool computerThinking = false,
                                     std::optional<Side> ownSide = std::nullopt);
// Two players: "Red to play" or "White to play" (cp1251).
std::string SideToPlayText(Side side);

// How far the person's draw has come.
struct DrawReading {
  float strength;  // share of full strength, 0 to 1
  float seconds;   // since the draw began; dropped past the draw and its hold
};

// Lays the status lines (when shown) and the meter (when given) out in the
// bottom-left corner at the messages' scale and appends them to the HUD.
void AddStatusToHud(Hud& hud, const FloatingMessages& messages,
                    const std::vector<std::string>& lines, std::optional<DrawReading> draw);

}  // namespace kv
