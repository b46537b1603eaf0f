// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// Whom the person plays: the computer at one of its levels, a second person
// at the same machine, or a friend over the network (only in a run that
// hosts or joins). The level key goes round them in this order.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/level.h"

namespace kv {

struct Opponent {
  enum class Kind : uint8_t { Computer, TwoPlayers, Network };
  Kind kind = Kind::Computer;
  Level level = Level::Normal;  // the computer's; none of the others' has one

  static constexpr Opponent Computer(Level level) { return {Kind::Computer, level}; }
  static const Opponent Easy, Normal, Hard, TwoPlayers, Network;
  bool IsComputer() const { return kind == Kind::Computer; }
  bool operator==(const Opponent& o) const {
    return kind == o.kind && (kind != Kind::Computer || level == o.level);
  }
};
inline constexpr Opponent Opponent::Easy = Opponent::Computer(Level::Easy);
inline constexpr Opponent Opponent::Normal = Opponent::Computer(Level::Normal);
inline constexpr Opponent Opponent::Hard = Opponent::Computer(Level::Hard);
inline constexpr Opponent Opponent::TwoPlayers = {Kind::TwoPlayers};
inline constexpr Opponent Opponent::Network = {Kind::Network};

// The next choice of the level key, from two players (or the network, when
// the run has it) back to easy.
Opponent NextOpponent(Opponent o, bool network = false);
// "easy", "normal", "hard", "two_players", "network": the settings' word.
// The network is never kept: it is the choice of a run that hosts or joins.
const char* OpponentName(Opponent o);
// One of the four the settings keep; never the network.
std::optional<Opponent> ParseOpponent(std::string_view name);
// The record the statistics keep the matches in: "computer" (the normal
// level, as every match was before the levels), "computer_easy",
// "computer_hard", "two_players". A network run's matches against the
// computer, while no friend plays, are the normal level's.
const char* StatisticsKey(Opponent o);
// The choice as the player reads it (translated, cp1251).
std::string OpponentText(Opponent o);

}  // namespace kv
