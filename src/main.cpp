// Kolvesh3D: flicking draughts on a night island.
#include <malloc.h>

#include <iostream>
#include <memory>

#include "game/options.h"
#include "game/run_loop.h"
#include "platform/headless_platform.h"
#include "platform/sdl_platform.h"
#include "render/gl_frame_view.h"
#include "resources/openal_sound.h"

namespace {
constexpr int kLargeBlockBytes = 128 * 1024;  // glibc's own starting threshold
}  // namespace

int main(int argc, char** argv) {
  // Pictures, textures and the driver's frame data come and go in blocks of
  // megabytes. glibc would raise its mmap threshold after the first is freed
  // and keep the rest in a heap it can't shrink past live blocks; a fixed
  // threshold hands every large block back as soon as it is freed.
  mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
  kv::ParseResult parsed = kv::ParseOptions(argc, argv);
  if (parsed.exitCode >= 0) {
    (parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.output;
    return parsed.exitCode;
  }
  const kv::Options& options = parsed.options;
  try {
    if (options.headless) {
      kv::HeadlessPlatform platform(options.frameTime, options.width, options.height);
      return kv::RunGame(platform, options, nullptr, std::cout);
    }
    kv::SdlPlatform platform(options.width, options.height, !options.noModal,
                             options.fixedFrameTime ? options.frameTime : 0);
    kv::GlFrameView view;
    return kv::RunGame(platform, options, &view, std::cout, std::make_unique<kv::OpenALSound>());
  } catch (const std::exception& e) {
    std::cerr << "kolvesh3d: " << e.what() << '\n';
    return 1;
  }
}
