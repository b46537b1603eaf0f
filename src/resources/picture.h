// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// Pictures in memory and the decoders that make them from encoded bytes. Every
// decoder treats its input as untrusted: damaged or oversized data gives false
// and a reason, never a crash, and leaves the destination picture untouched.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

struct Picture {
  static constexpr int kChannels = 4;  // RGBA, 8 bits each
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;  // width * height * kChannels bytes, top row first
};

enum class PictureFormat { Bmp, Tga, Jpeg, Png };

// Larger pictures are refused before any pixel memory is taken: no texture of
// the game comes near this, and damaged headers often claim absurd sizes.
inline constexpr int kMaxPictureSide = 16384;
inline constexpr size_t kMaxPicturePixels = size_t{1} << 24;

// The text after the last '.' of a file name with ASCII letters lowered (no
// other case folding); "" when there is no '.'.
std::string LowerExtension(std::string_view fileName);

// Decodes `bytes` as exactly `format` (data of another format is refused).
// TGA keeps its alpha channel; formats without one get an opaque alpha.
bool DecodePicture(PictureFormat format, std::span<const uint8_t> bytes, Picture& picture,
                   std::string& why);

// The general reader for loose files: the format follows the file name's
// extension (bmp, tga, jpg or jpeg, png; ASCII letter case ignored).
std::optional<PictureFormat> PictureFormatOfFileName(std::string_view fileName);
bool ReadPicture(std::string_view fileName, std::span<const uint8_t> bytes, Picture& picture,
                 std::string& why);

}  // namespace kv
