// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "scene/picture_library.h"

#include <algorithm>
#include <cmath>

namespace kv {

// Keeps the alpha of pictures that have see-through pixels and looks it up by texture coordinates.
// SeeThroughAlpha copies the fourth channel out of the pixels; At wraps the coordinates into one
// repeat and reads a single texel, answering 255 for an empty plane or non-finite coordinates.
uint8_t AlphaPlane::At(float u, float v) const {
  if (width <= 0 || height <= 0 || !std::isfinite(u) || !std::isfinite(v)) return 255;
  float fu = u - std::floor(u), fv = v - std::floor(v);
  int x = std::clamp(static_cast<int>(fu * static_cast<float>(width)), 0, width - 1);
  // Rows are stored top first, hence 1 - fv: with height 4, v = 0 gives 4, clamped to 3, the
  // bottom row.
  int y = std::clamp(static_cast<int>((1 - fv) * static_cast<float>(height)), 0, height - 1);
  return alpha[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
}

AlphaPlane PictureLibrary::SeeThroughAlpha(const Picture& picture) {
  AlphaPlane plane;
  const size_t n = static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height);
  if (picture.width <= 0 || picture.height <= 0 || picture.pixels.size() < n * Picture::kChannels)
    return plane;
  plane.alpha.resize(n);
  bool clear = false;
  for (size_t i = 0; i < n; ++i) {
    plane.alpha[i] = picture.pixels[i * Picture::kChannels + 3];
    clear = clear || plane.alpha[i] < 255;
  }
  // An opaque picture is never looked through: nothing to keep.
  if (!clear) return {};
  plane.width = picture.width;
  plane.height = picture.height;
  return plane;
}

}  // namespace kv
