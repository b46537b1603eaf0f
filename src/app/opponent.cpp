// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "app/opponent.h"

#include "util/translate.h"

namespace kv {

// Turns an opponent into its successor, its settings word, its statistics key and its shown text,
// and a settings word back into an opponent. The functions that take an opponent switch on its
// kind and look at the level only for the computer. A kind or level without a return of its own
// leaves the switch and gets the value on the function's last line.
Opponent NextOpponent(Opponent o, bool network) {
  switch (o.kind) {
    case Opponent::Kind::Computer:
      return o.level == Level::Easy     ? Opponent::Normal
             : o.level == Level::Normal ? Opponent::Hard
                                        : Opponent::TwoPlayers;
    // With the network on, the key goes Hard, TwoPlayers, Network, Easy; without it, TwoPlayers
    // leads straight to Easy.
    case Opponent::Kind::TwoPlayers: return network ? Opponent::Network : Opponent::Easy;
    case Opponent::Kind::Network: break;
  }
  return Opponent::Easy;
}

const char* OpponentName(Opponent o) {
  switch (o.kind) {
    case Opponent::Kind::Computer: return LevelName(o.level);
    case Opponent::Kind::TwoPlayers: return "two_players";
    case Opponent::Kind::Network: break;
  }
  return "network";
}

std::optional<Opponent> ParseOpponent(std::string_view name) {
  if (std::optional<Level> level = ParseLevel(name)) return Opponent::Computer(*level);
  if (name == OpponentName(Opponent::TwoPlayers)) return Opponent::TwoPlayers;
  return std::nullopt;
}

const char* StatisticsKey(Opponent o) {
  switch (o.kind) {
    case Opponent::Kind::Computer:
      if (o.level == Level::Easy) return "computer_easy";
      if (o.level == Level::Hard) return "computer_hard";
      // Normal leaves the switch here and shares the plain key below with the network.
      break;
    case Opponent::Kind::TwoPlayers: return "two_players";
    case Opponent::Kind::Network: break;
  }
  return "computer";
}

std::string OpponentText(Opponent o) {
  switch (o.kind) {
    case Opponent::Kind::Computer:
      if (o.level == Level::Easy) return ShownText("Computer: easy");
      if (o.level == Level::Hard) return ShownText("Computer: hard");
      break;
    case Opponent::Kind::TwoPlayers: return ShownText("Two players");
    case Opponent::Kind::Network: return ShownText("Friend over the network");
  }
  return ShownText("Computer: normal");
}

}  // namespace kv
