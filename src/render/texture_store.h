// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// Pictures for materials, by name. Pixels are kept until first drawn, then
// live on the GPU as mip-mapped, trilinear filtered, repeating textures.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "render/gl_object.h"

namespace kv {

class TextureStore {
 public:
  // Registers or replaces a picture: width x height RGBA pixels, top row
  // first as in picture files; texture t = 0 is the picture's bottom edge.
  // Returns false (and keeps nothing) when the sizes don't match.
  bool Add(const std::string& name, int width, int height, std::vector<uint8_t> rgba);
  bool Has(const std::string& name) const { return textures_.contains(name); }
  void Remove(const std::string& name) { textures_.erase(name); }

  // Binds the named texture to GL_TEXTURE_2D, uploading it on first use;
  // false for an unknown name. Needs the GL context current.
  bool Bind(const std::string& name);

 private:
  struct Texture {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;  // dropped once uploaded
    GlTexture gl;
  };
  void Upload(Texture& t);
  std::unordered_map<std::string, Texture> textures_;
};

}  // namespace kv
