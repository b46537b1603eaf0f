// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// The star catalogue: fixed 6-byte little-endian records of right ascension
// and declination (hundredths of a degree), a colour code and the visual
// magnitude (tenths).
#include <cstdint>
#include <vector>

#include "util/vec.h"

namespace kv {

class MemoryStream;

struct Star {
  float ra = 0, dec = 0;  // degrees
  float magnitude = 0;
  uint8_t r = 0, g = 0, b = 0;
};

inline constexpr size_t kStarRecordSize = 6;
// More than a sky can hold: the whole catalogue has 9,096 stars, and each
// star costs every frame.
inline constexpr size_t kMaxStars = 20000;

// Reads records up to the end of the data, or kMaxStars of them: the rest is
// left unread in the stream. A trailing partial record is ignored.
std::vector<Star> ReadStars(MemoryStream& stream);
// Colour of a colour code, before dimming: blue-white, white, pale yellow, orange.
Vec3 StarColour(uint8_t code);
// Points of the star in pixels.
float StarPointSize(float magnitude);
// Unit direction in the dome's coordinates (celestial pole along +z).
Vec3 StarDirection(const Star& s);

}  // namespace kv
