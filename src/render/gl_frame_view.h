#pragma once
// Draws the game's scene in the current GL context.
#include "game/run_loop.h"
#include "render/renderer.h"

namespace kv {

class GlFrameView final : public FrameView {
 public:
  void Draw(const Scene& scene, int width, int height, float dpi) override {
    renderer_.Draw(scene, width, height, dpi);
  }
  bool SaveScreenshot(const std::string& path) override { return renderer_.SaveScreenshot(path); }

 private:
  Renderer renderer_;
};

}  // namespace kv
