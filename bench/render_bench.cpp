// Frames per second of the real window: the desk with sixteen men at rest,
// drawn and presented, at the designed size and at 1280 x 720. Needs a
// display (Xvfb will do).
#include <benchmark/benchmark.h>

#include <sstream>

#include "game/form.h"
#include "platform/sdl_platform.h"
#include "render/gl_frame_view.h"

namespace {

using namespace kv;

void BM_Frame(benchmark::State& state) {
  int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  SdlPlatform platform(w, h, false);
  GlFrameView view;
  Options options;
  options.seed = 1;
  options.assetDir = KV_ASSET_DIR;
  TForm1 form(platform, options);
  form.FormCreate();
  form.FormShow();
  form.Button11Click();
  auto frame = [&] {
    while (platform.PollEvent()) {
    }
    form.Tick();
    view.Draw(form.scene, platform.ViewWidth(), platform.ViewHeight(), platform.DotsPerInch());
    platform.EndFrame();
  };
  for (int i = 0; i < 120; ++i) frame();  // men settle, caches fill
  for (auto _ : state) frame();
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Frame)
    ->Args({640, 480})
    ->Args({1280, 720})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
