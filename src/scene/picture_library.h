// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// Pictures that materials name as their textures. Drawing uploads a picture
// once and again whenever it is replaced (a banner showing a new picture),
// and takes its pixels when it does: the GPU's copy is the one kept.
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "resources/picture.h"

namespace kv {

// A picture's alpha, kept for picking after drawing has taken the pixels.
struct AlphaPlane {
  int width = 0, height = 0;
  std::vector<uint8_t> alpha;  // top row first, as the picture's
  // The alpha at texture coordinates (u, v) as drawing maps them: repeated,
  // v = 0 the picture's bottom row (textures go to GL bottom row first).
  uint8_t At(float u, float v) const;
};

class PictureLibrary {
 public:
  void Set(const std::string& name, Picture picture) {
    Entry& e = pictures_[name];
    e.alpha = SeeThroughAlpha(picture);
    e.picture = std::move(picture);
    ++e.version;
  }
  // The alpha of a picture with see-through pixels; none for an opaque one
  // (or a name never set).
  const AlphaPlane* AlphaOf(const std::string& name) const {
    auto it = pictures_.find(name);
    return it == pictures_.end() || it->second.alpha.alpha.empty() ? nullptr : &it->second.alpha;
  }
  // The picture and its version (1 for the first one under that name); a
  // name never set is asked of onMissing once.
  const Picture* Find(const std::string& name, unsigned* version = nullptr) {
    auto it = pictures_.find(name);
    if (it == pictures_.end()) {
      if (!onMissing || !asked_.insert(name).second) return nullptr;
      Picture p;
      if (!onMissing(name, p)) return nullptr;
      Set(name, std::move(p));
      it = pictures_.find(name);
    }
    if (version) *version = it->second.version;
    return &it->second.picture;
  }
  // Hands the pixels over; the picture keeps its size and version.
  std::vector<uint8_t> TakePixels(const std::string& name) {
    auto it = pictures_.find(name);
    if (it == pictures_.end()) return {};
    return std::exchange(it->second.picture.pixels, {});
  }
  // Supplies a texture nobody set, by name (the cue's wood, on demand).
  std::function<bool(const std::string& name, Picture& out)> onMissing;

 private:
  struct Entry {
    Picture picture;
    AlphaPlane alpha;
    unsigned version = 0;
  };
  static AlphaPlane SeeThroughAlpha(const Picture& picture);
  std::map<std::string, Entry> pictures_;
  std::set<std::string> asked_;
};

}  // namespace kv
