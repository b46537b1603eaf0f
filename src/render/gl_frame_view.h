// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// Draws the game's scene in the current GL context.
#include <memory>

#include "render/frame_view.h"
#include "render/renderer.h"
#include "scene/scene.h"

namespace kv {

class GlFrameView final : public FrameView {
 public:
  void Draw(const Scene& scene, int width, int height, float dpi) override {
    if (!renderer_) renderer_ = std::make_unique<Renderer>(scene.meshes);
    renderer_->Draw(scene, width, height, dpi);
  }
  bool SaveScreenshot(const std::string& path) override {
    return renderer_ && renderer_->SaveScreenshot(path);
  }

 private:
  std::unique_ptr<Renderer> renderer_;
};

}  // namespace kv
