// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// What draws the scene; absent in a headless run.
#include <string>

namespace kv {

class Scene;

class FrameView {
 public:
  virtual ~FrameView() = default;
  virtual void Draw(const Scene& scene, int width, int height, float dpi) = 0;
  // Writes the frame just drawn (before it is presented) as PNG.
  virtual bool SaveScreenshot(const std::string& path) = 0;
};

}  // namespace kv
