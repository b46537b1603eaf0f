// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// The game's pictures, each made from scratch and returned as the encoded
// file the game reads (JPEG, BMP or TGA). Same build, same bytes.
#include <cstdint>
#include <vector>

namespace kv::assets {

std::vector<uint8_t> MakeBanner074Jpg();      // "074.jpg": the first banner picture
std::vector<uint8_t> MakeBanner074EnJpg();    // "074_en.jpg": the same, its subtitle in English
std::vector<uint8_t> MakeVictoryIrva01Jpg();  // "irva01.jpg": shown when the human wins
std::vector<uint8_t> MakeMapleMultiTga();     // "maple_multi.tga": maple leaves, alpha
std::vector<uint8_t> MakeBarkJpg();           // "zbark_016.jpg": tileable bark
std::vector<uint8_t> MakeMoonBmp();           // "moon.bmp": a full moon on pure black
std::vector<uint8_t> MakeWaterJpg();          // "water2.jpg": tileable water
std::vector<uint8_t> MakeCueJpg();            // "cue.jpg": the cue's wood
std::vector<uint8_t> MakeGlyphSheetBmp();     // "ds_kork_size31.bmp": the message font

}  // namespace kv::assets
