// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "render/texture_store.h"

#include <algorithm>
#include <cstddef>

#include "render/gl.h"

namespace kv {

namespace {
// Keeps named RGBA pictures in main memory until something first draws with them, then moves them
// to the GPU. Add stores the pixels and empties the entry's GL handle; an empty handle is what
// tells Bind to call Upload, which then drops the pixels.
constexpr int kBytesPerPixel = 4;
}

bool TextureStore::Add(const std::string& name, int width, int height, std::vector<uint8_t> rgba) {
  // The sizes are tested as ints first, as a negative one cast to size_t would become huge.
  if (width <= 0 || height <= 0 ||
      rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * kBytesPerPixel)
    return false;
  Texture& t = textures_[name];
  t.width = width;
  t.height = height;
  t.pixels = std::move(rgba);
  t.gl.Reset();
  return true;
}

bool TextureStore::Bind(const std::string& name) {
  auto it = textures_.find(name);
  if (it == textures_.end()) return false;
  Texture& t = it->second;
  if (!t.gl) Upload(t);
  glBindTexture(GL_TEXTURE_2D, t.gl.Id());
  return true;
}

void TextureStore::Upload(Texture& t) {
  // GL takes the bottom row first; flipped in place, as no copy is kept.
  const auto rowBytes = static_cast<ptrdiff_t>(t.width) * kBytesPerPixel;
  // With 5 rows, 0 and 4 change places, then 1 and 3, and row 2 stays.
  for (int top = 0, bottom = t.height - 1; top < bottom; ++top, --bottom)
    std::swap_ranges(t.pixels.begin() + top * rowBytes, t.pixels.begin() + (top + 1) * rowBytes,
                     t.pixels.begin() + bottom * rowBytes);

  t.gl = GlTexture::Create();
  glBindTexture(GL_TEXTURE_2D, t.gl.Id());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  // Has to come before glTexImage2D: setting level 0 is what makes GL build the smaller levels,
  // which the mipmap filter above needs.
  glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_TRUE);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               t.pixels.data());
  KV_GL_CHECK("texture upload");
  t.pixels = {};
}

}  // namespace kv
