// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "ai/hit_search.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <tuple>

#include "ai/ai_constants.h"
#include "ai/geometry.h"

namespace kv {

using namespace ai;

namespace {
constexpr float kHalf = ai::kDeskHalf;
}  // namespace

const std::array<std::array<Vec3, 2>, 4> DeskEdges{{
    {Vec3{kHalf, 0, kHalf}, Vec3{kHalf, 0, -kHalf}},
    {Vec3{kHalf, 0, -kHalf}, Vec3{-kHalf, 0, -kHalf}},
    {Vec3{-kHalf, 0, -kHalf}, Vec3{-kHalf, 0, kHalf}},
    {Vec3{-kHalf, 0, kHalf}, Vec3{kHalf, 0, kHalf}},
}};

namespace {

Vec3 Ground(Vec3 p) { return {p.x, 0, p.z}; }

// Where the line beyond the target leaves the desk. The later segment wins, so
// a line through a corner takes the higher index. Should nothing cross (the
// men stand one above the other), the exit is the target's own foot.
void FindEdgeCrossing(CandidateHit& h) {
  h.edgeIndex = 0;
  h.edgePoint = Ground(h.targetPos);
  Vec3 start = Ground(h.targetPos), end = Ground(h.farPoint);
  for (int k = 0; k < 4; ++k) {
    SegmentPoints p = NearestPointsOfSegments(start, end, DeskEdges[k][0], DeskEdges[k][1]);
    h.linePoints[k] = p.onFirst;
    h.edgePoints[k] = p.onSecond;
    if (LengthSquared(p.onFirst - p.onSecond) < kCrossingTolerance * kCrossingTolerance) {
      h.edgeIndex = k;
      h.edgePoint = p.onFirst;
    }
  }
  h.edgeDistance = Distance(h.targetPos, h.edgePoint);
}

// Men of a side, except the one at index skip, near the path from s to e and
// not beyond its end as seen from s.
int32_t CountInTheWay(std::span<const Vec3> men, size_t skip, Vec3 s, Vec3 e) {
  float reachSq = LengthSquared(e - s);
  int32_t n = 0;
  for (size_t k = 0; k < men.size(); ++k) {
    if (k == skip) continue;
    Vec3 m = men[k];
    // The cheap test first: most men are farther from s than the path is long.
    if (LengthSquared(m - s) < reachSq &&
        LengthSquared(NearestPointOnSegment(m, s, e) - m) < kObstacleReachSq)
      ++n;
  }
  return n;
}

CandidateHit MakeHit(std::span<const Vec3> computerMen, std::span<const Vec3> humanMen, size_t i,
                     size_t j) {
  CandidateHit h;
  h.manIndex = int32_t(i);
  h.targetIndex = int32_t(j);
  h.manPos = computerMen[i];
  h.targetPos = humanMen[j];
  h.farPoint = h.manPos + Normalize(h.targetPos - h.manPos) * kFarDistance;
  FindEdgeCrossing(h);
  h.ownInTheWay = CountInTheWay(computerMen, i, h.manPos, h.targetPos);
  h.ownBehind = CountInTheWay(computerMen, i, h.targetPos, h.edgePoint);
  h.opposingInTheWay = CountInTheWay(humanMen, j, h.manPos, h.targetPos);
  h.opposingBehind = CountInTheWay(humanMen, j, h.targetPos, h.edgePoint);
  h.aimPoint = h.targetPos - Normalize((h.manPos + h.targetPos) / 2) * kAimOffset;
  h.distance = Distance(h.manPos, h.targetPos);
  return h;
}

using Indices = std::vector<int>;

template <class Pred>
Indices Select(const CandidateHits& list, const Indices& from, Pred keep) {
  Indices out;
  for (int i : from)
    if (keep(list[i])) out.push_back(i);
  return out;
}

// Candidates whose way to the target is the clearest, own and human men counted apart.
Indices ClearestApproach(const CandidateHits& list) {
  int m1 = list[0].ownInTheWay, m2 = list[0].opposingInTheWay;
  for (const CandidateHit& h : list) {
    m1 = std::min(m1, h.ownInTheWay);
    m2 = std::min(m2, h.opposingInTheWay);
  }
  Indices all;
  for (int i = 0; i < int(list.size()); ++i)
    if (list[i].ownInTheWay == m1 && list[i].opposingInTheWay == m2) all.push_back(i);
  return all;
}

// Used when no candidate is clearest in both counts, e.g. (0, 1) and (1, 0):
// the clearest by the sum is a sound choice, and without one the computer
// could never move and the game would stall.
Indices ClearestApproachBySum(const CandidateHits& list) {
  auto sum = [](const CandidateHit& h) { return h.ownInTheWay + h.opposingInTheWay; };
  int m = sum(list[0]);
  for (const CandidateHit& h : list) m = std::min(m, sum(h));
  Indices all;
  for (int i = 0; i < int(list.size()); ++i)
    if (sum(list[i]) == m) all.push_back(i);
  return all;
}

// Prefers no own men behind the target, then the most human men behind it.
Indices BestBehindTarget(const CandidateHits& list, const Indices& all) {
  int b = 0;
  for (const CandidateHit& h : list) b = std::max(b, h.opposingBehind);
  Indices chain = Select(list, all, [b](const CandidateHit& h) { return h.opposingBehind >= b; });
  Indices free = Select(list, all, [](const CandidateHit& h) { return h.ownBehind <= 0; });
  const Indices& w = !free.empty() ? free : !chain.empty() ? chain : all;

  int d = 0;
  for (int i : w) d = std::max(d, list[i].opposingBehind);
  // Only candidates of the longest chain count: starting from W's first one
  // (maybe not in that chain) could leave no candidate at all.
  int e = std::numeric_limits<int>::max();
  for (int i : w)
    if (list[i].opposingBehind == d) e = std::min(e, list[i].ownBehind);
  return Select(
      list, w, [d, e](const CandidateHit& h) { return h.opposingBehind == d && h.ownBehind == e; });
}

int DrawFrom(const Indices& r, Random& random) { return r[random.Int(int(r.size()))]; }

// Draws with replacement until a hit by the wanted striker turns up.
std::optional<int> SeekStriker(const CandidateHits& list, const Indices& r,
                               const std::array<int, 2>& strikers, int tries, Random& random) {
  int wanted = strikers[random.Int(2)];
  for (int k = 0; k < tries; ++k) {
    int c = DrawFrom(r, random);
    if (list[c].manIndex == wanted) return c;
  }
  return std::nullopt;
}

// Early in a round the middle men play, then the next ones outwards.
int PickStriker(const CandidateHits& list, const Indices& r, int roundHitCount, Random& random) {
  if (roundHitCount > kOuterOpeningLimit) return DrawFrom(r, random);
  if (roundHitCount <= kMiddleOpeningLimit)
    if (auto c = SeekStriker(list, r, kMiddleStrikers, kMiddleTries, random)) return *c;
  if (auto c = SeekStriker(list, r, kOuterStrikers, kOuterTries, random)) return *c;
  return DrawFrom(r, random);
}

}  // namespace

void ListHits(std::span<const Vec3> computerMen, std::span<const Vec3> humanMen,
              const std::function<bool(Vec3)>& isManOnDesk, CandidateHits& list) {
  list.clear();
  list.reserve(computerMen.size() * humanMen.size());
  for (size_t i = 0; i < computerMen.size(); ++i) {
    if (!isManOnDesk(computerMen[i])) continue;
    for (size_t j = 0; j < humanMen.size(); ++j)
      if (isManOnDesk(humanMen[j])) list.push_back(MakeHit(computerMen, humanMen, i, j));
  }
}

int ChooseBestHit(const CandidateHits& list, int roundHitCount, Random& random,
                  SearchReport* report) {
  SearchReport local;
  SearchReport& rep = report ? *report : local;
  rep = {};
  if (list.empty()) return kNoHit;

  Indices all = ClearestApproach(list);
  if (all.empty()) {
    all = ClearestApproachBySum(list);
    rep.usedFallback = true;
  }
  Indices r = BestBehindTarget(list, all);

  Indices clear =
      Select(list, r, [](const CandidateHit& h) { return h.edgeDistance > kEdgeMargin; });
  if (!clear.empty()) {
    rep.droppedNearEdge = int(r.size() - clear.size());
    r = std::move(clear);
  }
  int chosen = PickStriker(list, r, roundHitCount, random);
  rep.finalists = std::move(r);
  return chosen;
}

std::vector<int> RankHits(const CandidateHits& list) {
  auto key = [](const CandidateHit& h) {
    return std::tuple(h.ownInTheWay + h.opposingInTheWay, h.ownBehind, -h.opposingBehind,
                      h.edgeDistance <= kEdgeMargin);
  };
  std::vector<int> order(list.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return key(list[a]) < key(list[b]); });
  return order;
}

}  // namespace kv
