// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Frames per second of the real window: the desk with sixteen men at rest
// and all the island's scenery, drawn and presented, at the designed size and
// at 1280 x 720; then with each part of the scenery switched off in turn, to
// show where the time goes. Needs a display (Xvfb will do).
#include <benchmark/benchmark.h>

#include <sstream>

#include "app/game.h"
#include "platform/sdl_platform.h"
#include "presentation/match_show.h"
#include "render/gl_frame_view.h"

namespace {

using namespace kv;

// What the third argument switches off, as the player's keys do.
enum Part { kNone, kTree, kOcean, kShadows, kTorches, kStars };
const char* const kPartNames[] = {"all scenery", "tree off",    "ocean off",
                                  "shadows off", "torches off", "stars off"};

void SwitchOff(Game& game, int part) {
  switch (part) {
    case kTree: game.scenery.ToggleTree(); break;
    case kOcean: game.scenery.ToggleOcean(); break;
    case kShadows: game.scenery.ToggleShadows(); break;
    case kTorches: game.scenery.ToggleTorches(); break;
    case kStars: game.scenery.ToggleStars(); break;
    default: break;
  }
}

void BM_Frame(benchmark::State& state) {
  int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  int part = static_cast<int>(state.range(2));
  state.SetLabel(kPartNames[part]);
  SdlPlatform platform(w, h, false);
  GlFrameView view;
  Options options;
  options.seed = 1;
  options.assetDir = KV_ASSET_DIR;
  Game game(platform, options);
  game.StartUp();
  game.StartClocks();
  game.show->SkipIntro();
  game.StartNewMatch();
  SwitchOff(game, part);
  auto frame = [&] {
    while (platform.PollEvent()) {
    }
    game.Tick();
    view.Draw(game.scene, platform.ViewWidth(), platform.ViewHeight(), platform.DotsPerInch());
    platform.EndFrame();
  };
  for (int i = 0; i < 120; ++i) frame();  // men settle, caches fill
  for (auto _ : state) frame();
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Frame)
    ->Args({640, 480, kNone})
    ->Args({1280, 720, kNone})
    ->Args({1280, 720, kTree})
    ->Args({1280, 720, kOcean})
    ->Args({1280, 720, kShadows})
    ->Args({1280, 720, kTorches})
    ->Args({1280, 720, kStars})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
