// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// libFuzzer target for the picture reader: each input is a whole file, read
// under each extension the game knows, as loose files and archive entries are.
// Any bytes give a picture or a reason, never a crash; a picture holds exactly
// its pixels, within the size limits; a refused read leaves the picture alone.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "resources/picture.h"

namespace {

// One name per decoder; the signature checks route other formats' data away.
constexpr const char* kNames[] = {"moon.bmp", "maple.tga", "cue.jpg", "icon.png"};

const kv::Picture kUntouched{1, 1, {1, 2, 3, 4}};

bool Sane(const kv::Picture& p) {
  return p.width > 0 && p.height > 0 && p.width <= kv::kMaxPictureSide &&
         p.height <= kv::kMaxPictureSide &&
         size_t(p.width) * size_t(p.height) <= kv::kMaxPicturePixels &&
         p.pixels.size() == size_t(p.width) * size_t(p.height) * kv::Picture::kChannels;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  for (const char* name : kNames) {
    kv::Picture picture = kUntouched;
    std::string why;
    if (kv::ReadPicture(name, bytes, picture, why)) {
      if (!Sane(picture)) std::abort();
    } else if (why.empty() || picture.width != 1 || picture.height != 1 ||
               picture.pixels != kUntouched.pixels) {
      std::abort();
    }
  }
  return 0;
}
