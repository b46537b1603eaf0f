// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "game/level.h"

namespace kv {

// Each level is compared with the word LevelName gives it, so the spellings live in one place;
// case counts, and an unknown word yields nullopt.
std::optional<Level> ParseLevel(std::string_view name) {
  for (Level level : {Level::Easy, Level::Normal, Level::Hard})
    if (name == LevelName(level)) return level;
  return std::nullopt;
}

const char* LevelName(Level level) {
  switch (level) {
    case Level::Easy: return "easy";
    case Level::Hard: return "hard";
    case Level::Normal: break;
  }
  return "normal";
}

}  // namespace kv
