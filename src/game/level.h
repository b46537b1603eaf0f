// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// How strongly the computer plays.
#include <cstdint>
#include <optional>
#include <string_view>

namespace kv {

enum class Level : uint8_t {
  Easy,    // the search's choice, loosened, and a misjudged strength
  Normal,  // the search and its strength rule, as the game has always played
  Hard,    // every candidate tried in a private copy of the world
};

// "easy", "normal", "hard"; nothing for any other word.
std::optional<Level> ParseLevel(std::string_view name);
const char* LevelName(Level level);

}  // namespace kv
