// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Physics figures: step time with sixteen men awake and at rest, and (printed
// before the timings) how long the men take to settle and how far a man
// slides for a range of strike strengths.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "app/game.h"
#include "physics/physics_constants.h"
#include "platform/headless_platform.h"

namespace {

using namespace kv;

Options WithAssets() {
  Options o;
  o.assetDir = KV_ASSET_DIR;
  return o;
}

struct World {
  HeadlessPlatform platform;
  Options options = WithAssets();
  Game game{platform, options};
  World() {
    game.StartUp();
    game.desk.SetUpMen(1, 1);
  }
  void Simulate(double s) {
    for (int i = 0; i < int(s / physics::kStep); ++i) game.physics.StepWorld(physics::kStep);
  }
  // Simulated seconds until no man moved more than 0.05 in a quarter second.
  double Settle(double limit = 120) {
    double t = 0;
    game.desk.CountMenMoving();
    while (t < limit) {
      Simulate(0.25);
      t += 0.25;
      if (game.desk.CountMenMoving() == 0) return t;
    }
    return t;
  }
  void Strike(SceneObject& m, Vec3 v) {
    game.physics.AddImpulse(*game.physics.BodyOf(m), v, m.WorldPosition());
  }
};

void PrintFigures() {
  World w;
  std::printf("settle after set-up: %.2f s simulated\n", w.Settle());
  for (float s : {17.4f, 20.0f, 44.0f, 100.0f, 200.0f, 230.0f}) {
    World x;
    x.Settle();
    SceneObject& m = x.game.desk.White().Child(0);
    // Clear the desk: every other man waits on the ground beside it.
    int k = 0;
    for (SceneObject* g : {&x.game.desk.White(), &x.game.desk.Black()})
      for (auto& o : g->Children())
        if (o.get() != &m) {
          o->SetPosition({-22.0f + 2.2f * (k % 4), -1.2f, -20.0f + 2.5f * (k / 4)});
          ++k;
          x.game.physics.SyncBodyToObject(*x.game.physics.BodyOf(*o));
        }
    m.SetPosition({-8, -0.3f, 9});
    x.game.physics.SyncBodyToObject(*x.game.physics.BodyOf(m));
    x.Settle();
    Vec3 start = m.Position();
    // Mostly along the desk, slightly lifted as a person's strike is.
    Vec3 d = Normalize(Vec3{0.5f, 0, -1});
    x.Strike(m, d * s);
    double t = x.Settle();
    std::printf("strength %6.1f: slid %6.2f, rest after %5.2f s, on desk %d, up.y %.2f\n", s,
                Distance(m.Position(), start), t, x.game.desk.IsManOnDesk(m.Position()), m.Up().y);
  }
  for (float s : {44.0f, 80.0f, 170.0f}) {
    World x;
    x.Settle();
    SceneObject& m = x.game.desk.White().Child(3);
    x.Strike(m, Vec3{0, 0, -1} * s);
    double t = x.Settle();
    std::printf("column strike %5.1f: rest after %5.2f s, black on desk %d, white on desk %d\n", s,
                t, x.game.desk.CountBlackOnDesk(), x.game.desk.CountWhiteOnDesk());
  }
  std::fflush(stdout);
}

void BM_StepAwake(benchmark::State& state) {
  World w;
  for (auto _ : state) {
    state.PauseTiming();
    w.game.desk.SetUpMen(1, 1);  // men in the air, all awake
    state.ResumeTiming();
    for (int i = 0; i < 100; ++i) w.game.physics.StepWorld(physics::kStep);
  }
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_StepAwake)->Unit(benchmark::kMicrosecond);

void BM_StepAtRest(benchmark::State& state) {
  World w;
  w.Settle();
  w.Simulate(2);
  for (auto _ : state) w.game.physics.StepWorld(physics::kStep);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StepAtRest)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  PrintFigures();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
