// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// The sky's star catalogue "Yale_BSC.stars": the Bright Star Catalogue's
// positions and V magnitudes, each star coloured by its B-V index taken from a
// larger catalogue of the same sky.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kv::assets {

// Record: u16 RA and s16 Dec in hundredths of a degree, u8 colour code, u8 V
// magnitude in tenths; little-endian.
inline constexpr size_t kStarRecordSize = 6;

// The colour code is B-V in hundredths of a magnitude, offset by 50 so that the
// bluest stars stay positive. The sky's colour ramp has its knees at codes 15,
// 65, 110 and 185, which are B-V -0.35 (hot B stars, blue-white), +0.15 (A/F,
// white), +0.60 (G, pale yellow) and +1.35 (K/M, orange).
uint8_t ColourCodeFromBv(double bv);
// The record holds no negative magnitudes: the few stars brighter than 0 (Sirius,
// Canopus, ...) are stored as 0, the brightest the sky can draw, not wrapped.
uint8_t MagnitudeByte(double v);

struct StarCatalogue {
  std::vector<uint8_t> bytes;
  size_t stars = 0;
  size_t coloured = 0;  // stars whose B-V was found in the colour catalogue
};

// One star as the sky stores it: position rounded to hundredths of a degree,
// V and B-V as the catalogues give them (B-V missing where none was found).
struct StarRecord {
  int raCentidegrees = 0;   // 0..35999
  int decCentidegrees = 0;  // -9000..9000
  double v = 0;
  std::optional<double> bv;
  bool operator==(const StarRecord&) const = default;
};

// bright: lines "Dec RA(hours) V ..." ('#' comments); colours: fixed columns
// RA "hhmmss.ss" at 0, Dec "+ddmmss.s" at 10, V at 46, B-V at 51. Stars keep
// the order of `bright`. Throws std::runtime_error naming the line it cannot read.
std::vector<StarRecord> JoinStarCatalogues(std::string_view bright, std::string_view colours);

// The star list kept in the source tree (data/assets/stars.txt): '#' comment
// lines, then one star a line, "RA Dec V B-V" in degrees and magnitudes with
// two decimals, "-" for an unknown B-V. Reading it back gives the same records.
std::string FormatStarList(const std::vector<StarRecord>& stars);
// Throws std::runtime_error naming the line it cannot read.
std::vector<StarRecord> ParseStarList(std::string_view text);

// The records packed for the game ("Yale_BSC.stars").
StarCatalogue EncodeStars(const std::vector<StarRecord>& stars);

// EncodeStars(JoinStarCatalogues(bright, colours)).
StarCatalogue MakeStarCatalogue(std::string_view bright, std::string_view colours);

}  // namespace kv::assets
