// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "ai/hit_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "ai/geometry.h"

namespace kv {
namespace {

bool OnDesk(Vec3 p) { return std::abs(p.x) <= 11 && std::abs(p.z) <= 11; }

constexpr float kRestY = -0.3f;    // a man lying on the desk
constexpr float kGroundY = -1.3f;  // a man lying on the ground beside it

void ExpectNear(Vec3 got, Vec3 want, float tol = 1e-4f) {
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
  EXPECT_NEAR(got.z, want.z, tol);
}

// A candidate with only the fields the choice reads.
CandidateHit Hit(int svoi1, int chuj1, int svoi2, int chuj2, float edgeDistance = 5, int man = 0) {
  CandidateHit h;
  h.manIndex = man;
  h.ownInTheWay = svoi1;
  h.opposingInTheWay = chuj1;
  h.ownBehind = svoi2;
  h.opposingBehind = chuj2;
  h.edgeDistance = edgeDistance;
  return h;
}

// Both sides on their first lines, as at the start of a round.
std::vector<Vec3> Line(float z) {
  std::vector<Vec3> men;
  for (int i = 1; i <= 8; ++i) men.push_back({(i - 4.5f) * 2.2f, kRestY, z});
  return men;
}

TEST(SegmentGeometryTest, NearestPoints) {
  ExpectNear(ai::NearestPointOnSegment({5, 0, 3}, {0, 0, 0}, {4, 0, 0}), {4, 0, 0});
  ExpectNear(ai::NearestPointOnSegment({1, 2, -3}, {0, 0, 0}, {4, 0, 0}), {1, 0, 0});
  ExpectNear(ai::NearestPointOnSegment({1, 2, -3}, {2, 0, 0}, {2, 0, 0}), {2, 0, 0});

  struct Case {
    Vec3 a0, a1, b0, b1, onFirst, onSecond;
  };
  const Case cases[] = {
      // crossing
      {{-1, 0, 0}, {1, 0, 0}, {0, 0, -1}, {0, 0, 1}, {0, 0, 0}, {0, 0, 0}},
      // skew, both ends clamped
      {{0, 0, 0}, {1, 0, 0}, {2, 1, 1}, {2, 1, 5}, {1, 0, 0}, {2, 1, 1}},
      // parallel: the first start, and its projection on the second
      {{0, 0, 0}, {4, 0, 0}, {1, 0, 2}, {3, 0, 2}, {0, 0, 0}, {1, 0, 2}},
      {{2, 0, 0}, {6, 0, 0}, {0, 0, 2}, {4, 0, 2}, {2, 0, 0}, {2, 0, 2}},
      // first has no length
      {{1, 0, 1}, {1, 0, 1}, {0, 0, 0}, {4, 0, 0}, {1, 0, 1}, {1, 0, 0}},
  };
  for (const Case& c : cases) {
    ai::SegmentPoints p = ai::NearestPointsOfSegments(c.a0, c.a1, c.b0, c.b1);
    ExpectNear(p.onFirst, c.onFirst);
    ExpectNear(p.onSecond, c.onSecond);
  }
}

TEST(AICalcTest, StraightHitAcrossTheDesk) {
  CandidateHits list;
  std::vector<Vec3> computer{{0, kRestY, 7.7f}}, human{{0, kRestY, -7.7f}};
  ListHits(computer, human, OnDesk, list);
  ASSERT_EQ(list.size(), 1u);
  const CandidateHit& h = list[0];
  ExpectNear(h.farPoint, {0, kRestY, 7.7f - 100});
  EXPECT_EQ(h.edgeIndex, 1);
  ExpectNear(h.edgePoint, {0, 0, -11});
  ExpectNear(h.linePoints[1], {0, 0, -11});
  ExpectNear(h.edgePoints[1], {0, 0, -11});
  // 3.3 to the edge and 0.3 down from the line's plane.
  EXPECT_NEAR(h.edgeDistance, std::sqrt(3.3f * 3.3f + 0.3f * 0.3f), 1e-4);
  EXPECT_NEAR(h.distance, 15.4f, 1e-4);
  // The midpoint lies straight below the origin, so the aim rises by 0.2.
  ExpectNear(h.aimPoint, {0, kRestY + 0.2f, -7.7f});
}

TEST(AICalcTest, LineThroughACornerTakesTheLaterSegment) {
  struct Case {
    Vec3 direction;
    int edgeIndex;
  };
  const Case cases[] = {{{1, 0, 1}, 3}, {{1, 0, -1}, 1}, {{-1, 0, -1}, 2}, {{-1, 0, 1}, 3}};
  for (const Case& c : cases) {
    CandidateHits list;
    std::vector<Vec3> computer{c.direction}, human{c.direction * 5};
    ListHits(computer, human, OnDesk, list);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].edgeIndex, c.edgeIndex) << c.direction.x << "," << c.direction.z;
    ExpectNear(list[0].edgePoint, c.direction * 11);
  }
}

TEST(AICalcTest, InTheWayReachesTwoAsideAndUpToThePathsEnd) {
  // Striker at z = 5, target at z = -5, the exit at z = -11; one extra man per case.
  struct Case {
    const char* name;
    Vec3 extra;
    bool computers;
    int svoi1, chuj1, svoi2, chuj2;
  };
  const Case cases[] = {
      {"beside the approach", {1.9f, kRestY, 0}, false, 0, 1, 0, 0},
      {"out of reach", {2.1f, kRestY, 0}, false, 0, 0, 0, 0},
      {"just behind the target", {0, kRestY, -6.5f}, false, 0, 0, 0, 1},
      {"own man behind the target", {0.5f, kRestY, -8}, true, 0, 0, 1, 0},
      // Near the start counts even behind the striker: only distance from it is asked.
      {"behind the striker", {0, kRestY, 6.5f}, true, 1, 0, 0, 0},
      {"past the edge", {0, kGroundY, -12}, false, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    std::vector<Vec3> computer{{0, kRestY, 5}}, human{{0, kRestY, -5}};
    (c.computers ? computer : human).push_back(c.extra);
    CandidateHits list;
    ListHits(computer, human, OnDesk, list);
    const CandidateHit& h = list.at(0);
    EXPECT_EQ(h.manIndex, 0);
    EXPECT_EQ(h.targetIndex, 0);
    EXPECT_EQ(h.ownInTheWay, c.svoi1) << c.name;
    EXPECT_EQ(h.opposingInTheWay, c.chuj1) << c.name;
    EXPECT_EQ(h.ownBehind, c.svoi2) << c.name;
    EXPECT_EQ(h.opposingBehind, c.chuj2) << c.name;
  }
}

TEST(AICalcTest, MenOffTheDeskStillStandInTheWay) {
  // The line runs from (10.5, z=-5) to the far edge; a man on the ground just
  // past the right edge lies within 2 of it.
  const Vec3 striker{10.5f, kRestY, 5}, target{10.5f, kRestY, -5};
  const Vec3 fallen{11.3f, kGroundY, -8};
  ASSERT_FALSE(OnDesk(fallen));
  for (bool fallenIsComputers : {true, false}) {
    std::vector<Vec3> computer{striker}, human{target};
    (fallenIsComputers ? computer : human).push_back(fallen);
    CandidateHits list;
    ListHits(computer, human, OnDesk, list);
    ASSERT_EQ(list.size(), 1u);  // it neither strikes nor is struck
    EXPECT_EQ(list[0].ownBehind, fallenIsComputers ? 1 : 0);
    EXPECT_EQ(list[0].opposingBehind, fallenIsComputers ? 0 : 1);
    EXPECT_EQ(list[0].ownInTheWay + list[0].opposingInTheWay, 0);
  }
}

TEST(AICalcTest, OpeningListIsOrderedAndRepeatable) {
  const std::vector<Vec3> white = Line(7.7f), black = Line(-7.7f);
  CandidateHits first, second;
  ListHits(white, black, OnDesk, first);
  ASSERT_EQ(first.size(), 64u);
  for (int k = 0; k < 64; ++k) {
    EXPECT_EQ(first[k].manIndex, k / 8);
    EXPECT_EQ(first[k].targetIndex, k % 8);
  }
  // A stale list is replaced, not extended.
  second.resize(3);
  ListHits(white, black, OnDesk, second);
  ASSERT_EQ(second.size(), first.size());
  for (size_t k = 0; k < first.size(); ++k) {
    EXPECT_EQ(second[k].aimPoint, first[k].aimPoint);
    EXPECT_EQ(second[k].ownInTheWay, first[k].ownInTheWay);
    EXPECT_EQ(second[k].opposingBehind, first[k].opposingBehind);
  }

  // Neighbours on a line stand 2.2 apart. A hit three columns aside passes
  // 2.02 from them, just out of reach; four aside passes within 1.91.
  Random random(1);
  SearchReport report;
  ChooseBestHit(first, 6, random, &report);
  std::vector<int> clear;
  for (int k = 0; k < 64; ++k)
    if (std::abs(k / 8 - k % 8) <= 3) clear.push_back(k);
  EXPECT_EQ(report.finalists, clear);
  EXPECT_FALSE(report.usedFallback);

  // Early in a round a middle man strikes.
  for (uint64_t seed = 0; seed < 50; ++seed) {
    random.Seed(seed);
    int chosen = ChooseBestHit(first, 0, random);
    EXPECT_TRUE(first[chosen].manIndex == 3 || first[chosen].manIndex == 4) << seed;
  }
}

TEST(AICalcTest, NoManOnTheDeskGivesNoCandidate) {
  CandidateHits list;
  std::vector<Vec3> computer{{0, kGroundY, 12}}, human = Line(-7.7f);
  ListHits(computer, human, OnDesk, list);
  EXPECT_TRUE(list.empty());
  Random random;
  EXPECT_EQ(ChooseBestHit(list, 0, random), -1);
}

TEST(AIFindBestHitTest, PreferenceOrder) {
  struct Case {
    const char* name;
    CandidateHits list;
    int best;
  };
  const Case cases[] = {
      {"single candidate", {Hit(3, 2, 4, 0, 0.5f)}, 0},
      {"clearest approach first", {Hit(1, 0, 0, 5), Hit(0, 0, 1, 0)}, 1},
      {"no own man behind beats a chain", {Hit(0, 0, 1, 3), Hit(0, 0, 0, 0)}, 1},
      {"then the longest chain", {Hit(0, 0, 0, 1), Hit(0, 0, 0, 2)}, 1},
      {"chain without a free one", {Hit(0, 0, 1, 1), Hit(0, 0, 2, 3)}, 1},
      // The longest chain overall is not clear, so all clear ones are weighed.
      {"fewest own men behind", {Hit(0, 0, 2, 1), Hit(0, 0, 1, 1), Hit(1, 0, 1, 5)}, 1},
      // The first clear one is not in the longest chain: its own men behind do not count.
      {"fewest own men behind in the chain",
       {Hit(0, 0, 1, 0), Hit(0, 0, 2, 1), Hit(1, 1, 0, 3)},
       1},
  };
  for (const Case& c : cases)
    for (int n : {0, 4, 6}) {
      Random random(n);
      SearchReport report;
      EXPECT_EQ(ChooseBestHit(c.list, n, random, &report), c.best) << c.name << " n=" << n;
      EXPECT_EQ(report.finalists, std::vector<int>{c.best}) << c.name;
      EXPECT_FALSE(report.usedFallback) << c.name;
    }
}

TEST(AIFindBestHitTest, NoCandidateClearestInBothCountsFallsBackToTheSum) {
  // (0, 1) and (1, 0) have no common minimum. The third is free of own men
  // behind but has the worst sum, so it must not be considered.
  const CandidateHits list{Hit(0, 1, 1, 0), Hit(1, 0, 0, 0), Hit(0, 2, 0, 0)};
  for (uint64_t seed = 0; seed < 20; ++seed) {
    Random random(seed);
    SearchReport report;
    EXPECT_EQ(ChooseBestHit(list, 6, random, &report), 1);
    EXPECT_TRUE(report.usedFallback);
    EXPECT_EQ(report.finalists, std::vector<int>{1});
  }
}

TEST(AIFindBestHitTest, TargetsNearTheEdgeDroppedWhileOthersRemain) {
  struct Case {
    float first, second;
    std::vector<int> finalists;
    int dropped;
  };
  const Case cases[] = {
      {0.8f, 1.2f, {1}, 1},    {1.0f, 1.2f, {1}, 1},    {1.2f, 0.8f, {0}, 1},
      {0.8f, 1.0f, {0, 1}, 0}, {1.2f, 3.0f, {0, 1}, 0},
  };
  for (const Case& c : cases) {
    const CandidateHits list{Hit(0, 0, 0, 0, c.first), Hit(0, 0, 0, 0, c.second)};
    Random random;
    SearchReport report;
    int chosen = ChooseBestHit(list, 6, random, &report);
    EXPECT_EQ(report.finalists, c.finalists) << c.first << " " << c.second;
    EXPECT_EQ(report.droppedNearEdge, c.dropped) << c.first << " " << c.second;
    EXPECT_NE(std::find(c.finalists.begin(), c.finalists.end(), chosen), c.finalists.end());
  }
}

TEST(AIFindBestHitTest, EarlyHitsPreferMiddleThenNextStrikers) {
  // Two equally good hits, by the first striker given and by man 0.
  struct Case {
    int striker;
    int roundHitCount;
    double share;
  };
  const Case cases[] = {
      {3, 0, 0.75}, {3, 3, 0.75}, {3, 4, 0.5}, {3, 6, 0.5},  // middle men until 3 hits
      {2, 0, 0.75}, {2, 5, 0.75}, {2, 6, 0.5},               // next ones out until 5
      {4, 1, 0.75}, {5, 2, 0.75}, {1, 0, 0.5},
  };
  constexpr int kRuns = 4000;
  for (const Case& c : cases) {
    const CandidateHits list{Hit(0, 0, 0, 0, 5, c.striker), Hit(0, 0, 0, 0, 5, 0)};
    int picked = 0;
    for (int run = 0; run < kRuns; ++run) {
      Random random(run);
      picked += ChooseBestHit(list, c.roundHitCount, random) == 0;
    }
    // Over four standard deviations of the share at kRuns draws.
    EXPECT_NEAR(double(picked) / kRuns, c.share, 0.03)
        << "striker " << c.striker << " n=" << c.roundHitCount;
  }
}

TEST(AIFindBestHitTest, SameSeedSameChoice) {
  const CandidateHits list = [] {
    CandidateHits l;
    ListHits(Line(7.7f), Line(-7.7f), OnDesk, l);
    return l;
  }();
  for (int n : {0, 4, 6})
    for (uint64_t seed = 0; seed < 20; ++seed) {
      Random a(seed), b(seed);
      EXPECT_EQ(ChooseBestHit(list, n, a), ChooseBestHit(list, n, b));
    }
}

}  // namespace
}  // namespace kv
