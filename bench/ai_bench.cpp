// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The computer's search, listing and choosing together, on the opening
// position and on a scattered mid-game one with men near the edges and off the desk.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "ai/hit_search.h"

namespace {

using namespace kv;

constexpr float kRestY = -0.3f;

bool OnDesk(Vec3 p) { return std::abs(p.x) <= 11 && std::abs(p.z) <= 11; }

std::vector<Vec3> Line(float z) {
  std::vector<Vec3> men;
  for (int i = 1; i <= 8; ++i) men.push_back({(i - 4.5f) * 2.2f, kRestY, z});
  return men;
}

void RunSearch(benchmark::State& state, const std::vector<Vec3>& computer,
               const std::vector<Vec3>& human, int roundHitCount) {
  CandidateHits list;
  Random random(7);
  for (auto _ : state) {
    ListHits(computer, human, OnDesk, list);
    benchmark::DoNotOptimize(ChooseBestHit(list, roundHitCount, random));
  }
  state.counters["candidates"] = double(list.size());
}

void BM_SearchOpening(benchmark::State& state) { RunSearch(state, Line(7.7f), Line(-7.7f), 0); }
BENCHMARK(BM_SearchOpening);

void BM_SearchMidGame(benchmark::State& state) {
  const std::vector<Vec3> white{
      {-6.1f, kRestY, 5.2f},  {-2.4f, kRestY, 8.9f}, {0.7f, kRestY, 3.3f}, {3.9f, kRestY, 6.0f},
      {10.4f, kRestY, -2.2f}, {5.5f, kRestY, -4.1f}, {12.3f, -1.3f, 1.0f}, {-8.8f, kRestY, -9.6f}};
  const std::vector<Vec3> black{{-5.0f, kRestY, -6.6f}, {-1.1f, kRestY, -3.0f},
                                {1.9f, kRestY, -8.2f},  {4.4f, kRestY, 0.4f},
                                {-9.9f, kRestY, 2.5f},  {7.2f, kRestY, 9.1f},
                                {-3.3f, -1.3f, -12.4f}, {0.2f, kRestY, 10.6f}};
  RunSearch(state, white, black, 2);
}
BENCHMARK(BM_SearchMidGame);

}  // namespace

BENCHMARK_MAIN();
