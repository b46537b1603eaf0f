// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// Encoders for the three picture formats the game reads. All of them are
// byte-for-byte deterministic: no timestamps, fixed settings.
#include <cstdint>
#include <vector>

#include "picture_image.h"

namespace kv::assets {

inline constexpr int kJpegQuality = 90;

// Baseline JFIF from an RGB image. Throws std::runtime_error on failure.
std::vector<uint8_t> EncodeJpeg(const Image& rgb, int quality = kJpegQuality);
// Uncompressed 24-bit BMP from an RGB image.
std::vector<uint8_t> EncodeBmp24(const Image& rgb);
// Uncompressed 32-bit true-colour TGA (origin bottom-left, 8 alpha bits).
std::vector<uint8_t> EncodeTga32(const Image& rgba);

}  // namespace kv::assets
