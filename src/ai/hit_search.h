// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// The computer's hit search: every hit of one of its men on the desk at one of
// the human's men on the desk, measured by plain geometry, then narrowed to the
// clearest and most useful ones and one picked at random.
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "util/random.h"
#include "util/vec.h"

namespace kv {

// One candidate hit: the striker's own men and the opposing men counted in the
// way to the target, and behind it towards the desk's edge.
struct CandidateHit {
  int32_t manIndex = 0;  // striker's place among the computer's men
  Vec3 manPos;
  Vec3 targetPos;
  Vec3 farPoint;           // far beyond the target on the line of the hit
  Vec3 edgePoint;          // where that line leaves the desk, at y = 0
  Vec3 aimPoint;           // where the striker is aimed
  float distance = 0;      // striker to target
  float edgeDistance = 0;  // target to edgePoint
  int32_t ownInTheWay = 0;
  int32_t ownBehind = 0;
  int32_t targetIndex = 0;  // target's place among the human's men
  int32_t opposingInTheWay = 0;
  int32_t opposingBehind = 0;
  int32_t edgeIndex = 0;  // into DeskEdges
  // Per edge segment: nearest point of the line beyond the target, and of the segment.
  std::array<Vec3, 4> linePoints;
  std::array<Vec3, 4> edgePoints;
};

using CandidateHits = std::vector<CandidateHit>;

// The four desk edges at y = 0, each from start to end, going round the desk.
extern const std::array<std::array<Vec3, 2>, 4> DeskEdges;

// Rebuilds list from the two sides' men in child order. Only men on the desk
// strike or are struck, but every man counts as an obstacle.
void ListHits(std::span<const Vec3> computerMen, std::span<const Vec3> humanMen,
              const std::function<bool(Vec3)>& isManOnDesk, CandidateHits& list);

// What the choice saw, for the developer panel.
struct SearchReport {
  std::vector<int> finalists;  // indices of the equally good candidates drawn from
  int droppedNearEdge = 0;     // candidates removed for lying near their edge
  bool usedFallback = false;   // no candidate was clearest in both counts
};

// Index into list of the chosen hit; -1 only when the list is empty.
// roundHitCount is the number of hits already made in this round.
int ChooseBestHit(const CandidateHits& list, int roundHitCount, Random& random,
                  SearchReport* report = nullptr);

// Indices into list from the most to the least promising by the search's own
// preferences: the clearest way to the target, no own men behind it, the most
// opposing men behind it, a target away from its edge; equals keep their order.
std::vector<int> RankHits(const CandidateHits& list);

}  // namespace kv
