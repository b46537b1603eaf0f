// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// Whom the person plays: the computer at one of its levels, or a second
// person at the same machine. The level key goes round them in this order.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/level.h"

namespace kv {

enum class Opponent : uint8_t { Easy, Normal, Hard, TwoPlayers };

Opponent OpponentAt(Level level);
// The next choice of the level key, from two players back to easy.
Opponent NextOpponent(Opponent o);
// "easy", "normal", "hard", "two_players": the settings' word.
const char* OpponentName(Opponent o);
std::optional<Opponent> ParseOpponent(std::string_view name);
// The record the statistics keep the matches in: "computer" (the normal
// level, as every match was before the levels), "computer_easy",
// "computer_hard", "two_players".
const char* StatisticsKey(Opponent o);
// The choice as the player reads it (translated, cp1251).
std::string OpponentText(Opponent o);

}  // namespace kv
