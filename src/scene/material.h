// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// Surface look of a scene object: a colour, optionally a named texture.
#include <map>
#include <string>

#include "util/vec.h"

namespace kv {

enum class TextureMode {
  Modulate,  // texture times the lit colour
  Decal,     // texture over the lit colour by its alpha
  Replace,   // texture alone
};

struct Material {
  Color diffuse{0.8f, 0.8f, 0.8f, 1.0f};
  Color ambient{0.2f, 0.2f, 0.2f, 1.0f};
  Color emission{0, 0, 0, 1};
  std::string texture;  // name of a picture in the texture store; empty: none
  TextureMode textureMode = TextureMode::Modulate;
  bool lit = true;        // false: drawn in its diffuse colour, no lighting
  bool blend = false;     // alpha blending (source alpha, one minus source alpha)
  bool additive = false;  // additive blending (fire, stars)
  float alphaTest = 0;    // fragments with alpha below this are discarded
  bool twoSided = false;  // no face culling
};

// Named materials shared between objects (a desk top and its plain twin use "desk").
class MaterialLibrary {
 public:
  Material& Add(const std::string& name, Material m = {}) {
    return materials_[name] = std::move(m);
  }
  Material* Find(const std::string& name) {
    auto it = materials_.find(name);
    return it == materials_.end() ? nullptr : &it->second;
  }
  const Material* Find(const std::string& name) const {
    auto it = materials_.find(name);
    return it == materials_.end() ? nullptr : &it->second;
  }

 private:
  std::map<std::string, Material> materials_;
};

}  // namespace kv
