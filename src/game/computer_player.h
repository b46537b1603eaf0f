// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// The computer as a player: it lists the hits of its men straight at an
// opposing man, chooses one by the search's rules, and plans the stroke the
// match plays when the computer's draw is over.
#include <optional>

#include "ai/hit_search.h"
#include "game/match.h"

namespace kv {

class Desk;
class Random;

class ComputerPlayer {
 public:
  // Lists every hit of the striker's men straight at an opposing man.
  void ListHits(const Desk& desk, Side striker);
  // Chooses among the listed hits; -1 when there is none.
  int Choose(int roundHits, Random& random);
  // The easy computer: a hit drawn at random from the better half of the
  // listed ones (ranked as the search ranks them), and a strength misjudged by
  // up to a quarter either way.
  int ChooseEasy(Random& random);
  bool HasChoice() const { return chosen >= 0 && chosen < static_cast<int>(candidates.size()); }

  struct Plan {
    Match::StrikeFromPoint stroke;
    Vec3 cueAt;   // where the cue waits: behind the striker
    Vec3 drawTo;  // where it draws back to, along the line to the target
  };
  // The chosen hit as the stroke the side plays, weakened when its opponent
  // is losing badly; none when the chosen man is not one of the side's.
  std::optional<Plan> PlanStroke(const Match& match, Side side, const Desk& desk) const;

  // After the computer's stroke: nothing listed, nothing chosen, the rule's strength.
  void Forget();

  CandidateHits candidates;
  int chosen = -1;
  // The chosen hit's strength as a share of the strength rule's.
  float strengthFactor = 1;
  // The chosen hit was planned in a copy of the world.
  bool planned = false;
  // Searches that found no candidate clearest in both counts.
  int fallbackSearches = 0;
};

}  // namespace kv
