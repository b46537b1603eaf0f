#include "render/texture_store.h"

#include <algorithm>
#include <cstddef>

#include "render/gl.h"

namespace kv {

namespace {
constexpr int kBytesPerPixel = 4;
}

bool TextureStore::Add(const std::string& name, int width, int height, std::vector<uint8_t> rgba) {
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
  // GL takes the bottom row first.
  size_t rowBytes = static_cast<size_t>(t.width) * kBytesPerPixel;
  std::vector<uint8_t> flipped(t.pixels.size());
  for (int y = 0; y < t.height; ++y)
    std::copy_n(t.pixels.begin() + static_cast<ptrdiff_t>(y * rowBytes), rowBytes,
                flipped.begin() + static_cast<ptrdiff_t>((t.height - 1 - y) * rowBytes));

  t.gl = GlTexture::Create();
  glBindTexture(GL_TEXTURE_2D, t.gl.Id());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_TRUE);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               flipped.data());
  KV_GL_CHECK("texture upload");
  t.pixels = {};
}

}  // namespace kv
