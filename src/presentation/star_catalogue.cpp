// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "presentation/star_catalogue.h"

#include <algorithm>
#include <cmath>

#include "resources/memory_stream.h"

namespace kv {

namespace {
// Decodes the packed star records into positions, magnitudes and byte colours. ReadStars takes
// each colour from StarColour, dims the faint stars and rounds through Channel; StarDirection and
// StarPointSize later turn a finished star into what the sky draws.
constexpr Vec3 kBlueWhite{0.7f, 0.8f, 1.0f}, kWhite{1, 1, 1}, kPaleYellow{1, 1, 0.7f},
    kOrange{1, 0.8f, 0.7f};
constexpr int kDimmedFromByte = 36;  // magnitude 3.6 and fainter are dimmed
constexpr float kDimBase = 1.2f;

// Clamps before the cast, since converting an out-of-range float to a byte is undefined.
uint8_t Channel(float v) {
  float c = std::round(255 * v);
  return static_cast<uint8_t>(c < 0 ? 0 : (c > 255 ? 255 : c));
}
}  // namespace

Vec3 StarColour(uint8_t c) {
  if (c <= 14) return kBlueWhite;
  // Each band starts exactly at its first colour, so code 40 is halfway from blue-white to white
  // and 65 is pure white.
  if (c <= 64) return kBlueWhite + (kWhite - kBlueWhite) * ((c - 15) * 0.02f);
  if (c <= 109) return kWhite + (kPaleYellow - kWhite) * ((c - 65) / 45.0f);
  if (c <= 184) return kPaleYellow + (kOrange - kPaleYellow) * ((c - 110) / 75.0f);
  return kOrange;
}

std::vector<Star> ReadStars(MemoryStream& stream) {
  std::vector<Star> stars;
  stars.reserve(std::min(kMaxStars, (stream.Size() - stream.Position()) / kStarRecordSize));
  uint8_t rec[kStarRecordSize];
  // The count is tested first, so no record is consumed once the limit is reached.
  while (stars.size() < kMaxStars && stream.Read(rec, sizeof rec) == sizeof rec) {
    Star s;
    uint16_t ra = static_cast<uint16_t>(rec[0] | (rec[1] << 8));
    // Joined unsigned, then reread as signed: bytes 18 FC (hex) give -1000, or -10 degrees.
    int16_t dec = static_cast<int16_t>(static_cast<uint16_t>(rec[2] | (rec[3] << 8)));
    s.ra = ra * 0.01f;
    s.dec = dec * 0.01f;
    s.magnitude = rec[5] * 0.1f;
    Vec3 c = StarColour(rec[4]);
    // Magnitude 3.6 scales the colour by 1.2^-0.6, about 0.9.
    if (rec[5] >= kDimmedFromByte) c *= std::pow(kDimBase, 3 - s.magnitude);
    s.r = Channel(c.x);
    s.g = Channel(c.y);
    s.b = Channel(c.z);
    stars.push_back(s);
  }
  return stars;
}

float StarPointSize(float magnitude) {
  // Magnitude 2 gives 2.5 pixels; 3 and fainter stay at 1.5.
  float s = std::round((4.5f - magnitude) * 10);
  return s > 15 ? s / 10 : 1.5f;
}

Vec3 StarDirection(const Star& s) {
  float a = s.ra * static_cast<float>(M_PI) / 180, d = s.dec * static_cast<float>(M_PI) / 180;
  return {std::cos(a) * std::cos(d), std::sin(a) * std::cos(d), std::sin(d)};
}

}  // namespace kv
