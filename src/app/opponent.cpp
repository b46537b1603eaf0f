// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "app/opponent.h"

#include "util/translate.h"

namespace kv {

Opponent OpponentAt(Level level) {
  switch (level) {
    case Level::Easy: return Opponent::Easy;
    case Level::Hard: return Opponent::Hard;
    case Level::Normal: break;
  }
  return Opponent::Normal;
}

Opponent NextOpponent(Opponent o, bool network) {
  switch (o) {
    case Opponent::Easy: return Opponent::Normal;
    case Opponent::Normal: return Opponent::Hard;
    case Opponent::Hard: return Opponent::TwoPlayers;
    case Opponent::TwoPlayers: return network ? Opponent::Network : Opponent::Easy;
    case Opponent::Network: break;
  }
  return Opponent::Easy;
}

const char* OpponentName(Opponent o) {
  switch (o) {
    case Opponent::Easy: return "easy";
    case Opponent::Hard: return "hard";
    case Opponent::TwoPlayers: return "two_players";
    case Opponent::Network: return "network";
    case Opponent::Normal: break;
  }
  return "normal";
}

std::optional<Opponent> ParseOpponent(std::string_view name) {
  for (Opponent o : {Opponent::Easy, Opponent::Normal, Opponent::Hard, Opponent::TwoPlayers})
    if (name == OpponentName(o)) return o;
  return std::nullopt;
}

const char* StatisticsKey(Opponent o) {
  switch (o) {
    case Opponent::Easy: return "computer_easy";
    case Opponent::Hard: return "computer_hard";
    case Opponent::TwoPlayers: return "two_players";
    case Opponent::Normal:
    case Opponent::Network: break;
  }
  return "computer";
}

std::string OpponentText(Opponent o) {
  switch (o) {
    case Opponent::Easy: return ShownText("Computer: easy");
    case Opponent::Hard: return ShownText("Computer: hard");
    case Opponent::TwoPlayers: return ShownText("Two players");
    case Opponent::Network: return ShownText("Friend over the network");
    case Opponent::Normal: break;
  }
  return ShownText("Computer: normal");
}

}  // namespace kv
