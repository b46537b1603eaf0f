// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Picking: the object under the cursor with sixteen men on the desk, as a
// right click asks for it.
#include <benchmark/benchmark.h>

#include "app/game.h"
#include "platform/headless_platform.h"
#include "presentation/match_show.h"
#include "scene/picking.h"

namespace {

using namespace kv;

void BM_PickAMan(benchmark::State& state) {
  HeadlessPlatform platform;
  Options o;
  o.assetDir = KV_ASSET_DIR;
  Game game(platform, o);
  game.StartUp();
  game.show->SkipIntro();
  game.StartNewMatch();
  for (int i = 0; i < 400; ++i) game.physics.StepWorld(0.0025f);
  SceneObject& man = game.desk.White().Child(3);
  float x, y;
  ProjectToView(game.scene, man.WorldPosition(), 640, 480, 96, x, y);
  for (auto _ : state) {
    Ray r = PickRay(game.scene, int(x), int(y), 640, 480, 96);
    benchmark::DoNotOptimize(PickObject(game.scene, r));
  }
}
BENCHMARK(BM_PickAMan)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
