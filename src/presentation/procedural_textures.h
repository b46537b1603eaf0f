// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// Pictures the game paints itself at start-up instead of loading them: the desk
// with its board and edge labels, the grass, and the button boxes. Pure
// painting into memory; storing them as materials is the caller's business.
#include <array>
#include <cstdint>
#include <string>

#include "resources/picture.h"
#include "util/random.h"

namespace kv {

struct Rgb {
  uint8_t r, g, b;
  bool operator==(const Rgb&) const = default;
};

inline constexpr Rgb kTextureWhite{255, 255, 255};
inline constexpr Rgb kBoardCream{255, 251, 240};
inline constexpr Rgb kBoardBlue{0, 0, 255};
inline constexpr Rgb kBoardOutline{0, 0, 0};
inline constexpr Rgb kLabelMaroon{128, 0, 0};
inline constexpr Rgb kGrassGreen{123, 192, 138};
inline constexpr Rgb kGrassTopGreen{0, 255, 0};

// Every painted texture gets this much noise: brightness shifts of -20..+19.
inline constexpr unsigned kTextureNoise = 40;

inline constexpr int kDeskSize = 1024, kGrassSize = 512, kBoxSize = 256;

// Typefaces the board labels pick from. Each is used only where that very
// family is installed; elsewhere the labels are in DejaVu Sans
// (fonts-dejavu-core), whatever fontconfig would substitute.
inline constexpr std::array<const char*, 5> kDeskFontNames = {"Times New Roman", "Arial", "Tahoma",
                                                              "Comic Sans MS", "Courier"};
inline constexpr const char* kBoxFontName = "Comic Sans MS";

// The box label texts: Latin capitals and symbols read as the Russian words for
// maple (the tree) and start.
inline constexpr const char* kTreeLabelText = "K/|EH";
inline constexpr const char* kStartLabelText = "CTAPT";

// An opaque picture of the given size, filled with one colour.
Picture MakeFilledPicture(int width, int height, Rgb colour);

// Shifts every pixel's red, green and blue alike by one draw from [0, amplitude)
// minus amplitude div 2, clamped to 0..255; alpha becomes opaque. Takes the
// shared generator as it is, so a seeded run stays reproducible.
void AddNoise(Picture& picture, unsigned amplitude, Random& random);

// Rotation by 180 degrees: the pixel at (x, y) moves to (w-1-x, h-1-y).
void RotatePicture(Picture& picture);

// 1024 x 1024 chequer board on a white desk with a to h and 1 to 8 on all four
// edges; the far-side labels are upside down so they read from the far side.
Picture MakeDeskPicture(Random& random);
// 512 x 512 noisy grass green.
Picture MakeGrassPicture(Random& random);
// 512 x 512 gradient from green at the top to grass green at the bottom, noisy.
Picture MakeGrassPicture2(Random& random);
// 256 x 256 noisy white side of a button box.
Picture MakeBoxSidePicture(Random& random);
// A box side with `text` centred in its lower half (size x size pixels).
Picture MakeLabelPicture(const std::string& text, int size, Random& random);

}  // namespace kv
