// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "render/screenshot.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "render/gl.h"

namespace kv {

namespace {
constexpr int kChannels = 3;
}

bool WriteBackBufferPng(const std::string& path, int width, int height) {
  if (width <= 0 || height <= 0) return false;
  size_t rowBytes = static_cast<size_t>(width) * kChannels;
  std::vector<uint8_t> pixels(rowBytes * static_cast<size_t>(height));
  CheckGLErrors("before screenshot");  // so an earlier fault isn't blamed on the read
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  if (!CheckGLErrors("screenshot")) return false;
  // GL's rows run bottom up, a PNG's top down.
  std::vector<uint8_t> flipped(pixels.size());
  for (int y = 0; y < height; ++y)
    std::copy_n(
        pixels.begin() + static_cast<ptrdiff_t>(rowBytes * static_cast<size_t>(y)), rowBytes,
        flipped.begin() + static_cast<ptrdiff_t>(rowBytes * static_cast<size_t>(height - 1 - y)));
  return stbi_write_png(path.c_str(), width, height, kChannels, flipped.data(),
                        static_cast<int>(rowBytes)) != 0;
}

}  // namespace kv
