// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "ai/hit_search.h"

#include <algorithm>
#include <limits>
#include <optional>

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
  h.EdgeIndex = 0;
  h.EdgePoint = Ground(h.TargetPos);
  Vec3 start = Ground(h.TargetPos), end = Ground(h.FarPoint);
  for (int k = 0; k < 4; ++k) {
    SegmentPoints p = NearestPointsOfSegments(start, end, DeskEdges[k][0], DeskEdges[k][1]);
    h.LinePoints[k] = p.onFirst;
    h.EdgePoints[k] = p.onSecond;
    if (LengthSquared(p.onFirst - p.onSecond) < kCrossingTolerance * kCrossingTolerance) {
      h.EdgeIndex = k;
      h.EdgePoint = p.onFirst;
    }
  }
  h.EdgeDistance = Distance(h.TargetPos, h.EdgePoint);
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
  h.ManIndex = int32_t(i);
  h.TargetIndex = int32_t(j);
  h.ManPos = computerMen[i];
  h.TargetPos = humanMen[j];
  h.FarPoint = h.ManPos + Normalize(h.TargetPos - h.ManPos) * kFarDistance;
  FindEdgeCrossing(h);
  h.OwnInTheWay = CountInTheWay(computerMen, i, h.ManPos, h.TargetPos);
  h.OwnBehind = CountInTheWay(computerMen, i, h.TargetPos, h.EdgePoint);
  h.OpposingInTheWay = CountInTheWay(humanMen, j, h.ManPos, h.TargetPos);
  h.OpposingBehind = CountInTheWay(humanMen, j, h.TargetPos, h.EdgePoint);
  h.AimPoint = h.TargetPos - Normalize((h.ManPos + h.TargetPos) / 2) * kAimOffset;
  h.Distance = Distance(h.ManPos, h.TargetPos);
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
  int m1 = list[0].OwnInTheWay, m2 = list[0].OpposingInTheWay;
  for (const CandidateHit& h : list) {
    m1 = std::min(m1, h.OwnInTheWay);
    m2 = std::min(m2, h.OpposingInTheWay);
  }
  Indices all;
  for (int i = 0; i < int(list.size()); ++i)
    if (list[i].OwnInTheWay == m1 && list[i].OpposingInTheWay == m2) all.push_back(i);
  return all;
}

// Used when no candidate is clearest in both counts, e.g. (0, 1) and (1, 0):
// the clearest by the sum is a sound choice, and without one the computer
// could never move and the game would stall.
Indices ClearestApproachBySum(const CandidateHits& list) {
  auto sum = [](const CandidateHit& h) { return h.OwnInTheWay + h.OpposingInTheWay; };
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
  for (const CandidateHit& h : list) b = std::max(b, h.OpposingBehind);
  Indices chain = Select(list, all, [b](const CandidateHit& h) { return h.OpposingBehind >= b; });
  Indices free = Select(list, all, [](const CandidateHit& h) { return h.OwnBehind <= 0; });
  const Indices& w = !free.empty() ? free : !chain.empty() ? chain : all;

  int d = 0;
  for (int i : w) d = std::max(d, list[i].OpposingBehind);
  // Only candidates of the longest chain count: starting from W's first one
  // (maybe not in that chain) could leave no candidate at all.
  int e = std::numeric_limits<int>::max();
  for (int i : w)
    if (list[i].OpposingBehind == d) e = std::min(e, list[i].OwnBehind);
  return Select(list, w, [d, e](const CandidateHit& h) { return h.OpposingBehind == d && h.OwnBehind == e; });
}

int DrawFrom(const Indices& r, Random& random) { return r[random.Int(int(r.size()))]; }

// Draws with replacement until a hit by the wanted striker turns up.
std::optional<int> SeekStriker(const CandidateHits& list, const Indices& r,
                               const std::array<int, 2>& strikers, int tries, Random& random) {
  int wanted = strikers[random.Int(2)];
  for (int k = 0; k < tries; ++k) {
    int c = DrawFrom(r, random);
    if (list[c].ManIndex == wanted) return c;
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

int ChooseBestHit(const CandidateHits& list, int roundHitCount, Random& random, SearchReport* report) {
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

  Indices clear = Select(list, r, [](const CandidateHit& h) { return h.EdgeDistance > kEdgeMargin; });
  if (!clear.empty()) {
    rep.droppedNearEdge = int(r.size() - clear.size());
    r = std::move(clear);
  }
  int chosen = PickStriker(list, r, roundHitCount, random);
  rep.finalists = std::move(r);
  return chosen;
}

}  // namespace kv
