// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "presentation/star_catalogue.h"

#include <gtest/gtest.h>

#include "resources/memory_stream.h"

namespace kv {
namespace {

// Packs star records byte by byte, reads them back through a MemoryStream and checks positions,
// colours, the cap on their number and the point sizes. A record is six bytes: right ascension and
// declination in hundredths of a degree, low byte first, then a colour code and a magnitude in
// tenths. The declination goes through uint16_t so that its sign bits split as plain bytes: -4500
// becomes 0xEE6C, stored as 6C EE.
std::vector<uint8_t> Record(uint16_t ra, int16_t dec, uint8_t code, uint8_t mag) {
  auto d = static_cast<uint16_t>(dec);
  return {uint8_t(ra & 0xFF), uint8_t(ra >> 8), uint8_t(d & 0xFF), uint8_t(d >> 8), code, mag};
}

TEST(StarCatalogue, RecordsColoursAndDimming) {
  std::vector<uint8_t> bytes;
  for (auto r : {Record(9000, -4500, 14, 35), Record(18000, 8999, 15, 36), Record(35999, 0, 64, 0),
                 Record(0, -9000, 185, 80)})
    bytes.insert(bytes.end(), r.begin(), r.end());
  bytes.push_back(7);  // a trailing partial record is ignored
  MemoryStream in(bytes);
  std::vector<Star> s = ReadStars(in);
  ASSERT_EQ(s.size(), 4u);
  EXPECT_FLOAT_EQ(s[0].ra, 90);
  EXPECT_FLOAT_EQ(s[0].dec, -45);
  EXPECT_NEAR(s[1].dec, 89.99f, 1e-4);
  // 35 keeps the full colour; 36 is dimmed by 1.2^(3 - 3.6).
  EXPECT_EQ((std::array<int, 3>{s[0].r, s[0].g, s[0].b}), (std::array<int, 3>{179, 204, 255}));
  // The factor is about 0.896, so green is 204 * 0.896 = 182.8, rounded to 183.
  EXPECT_EQ((std::array<int, 3>{s[1].r, s[1].g, s[1].b}), (std::array<int, 3>{160, 183, 229}));
  EXPECT_EQ(s[2].b, 255);
  EXPECT_EQ(s[2].r, 253);  // 0.7 + 0.3 * 0.98 = 0.994
  EXPECT_EQ(StarColour(185), (Vec3{1, 0.8f, 0.7f}));
  EXPECT_EQ(StarColour(14), StarColour(15));
  Vec3 pole = StarDirection(Star{0, 90});
  EXPECT_NEAR(pole.z, 1, 1e-6);
}

TEST(StarCatalogue, NoMoreStarsThanASkyHolds) {
  std::vector<uint8_t> bytes;
  for (size_t i = 0; i < kMaxStars + 5; ++i) {
    // The remainder keeps right ascension under 360 degrees and within uint16_t however large
    // kMaxStars is.
    auto r = Record(static_cast<uint16_t>(i % 36000), 0, 50, 40);
    bytes.insert(bytes.end(), r.begin(), r.end());
  }
  MemoryStream in(bytes);
  EXPECT_EQ(ReadStars(in).size(), kMaxStars);
  // The rest stays unread, for the caller to tell of.
  EXPECT_EQ((in.Size() - in.Position()) / kStarRecordSize, 5u);
}

// The expected sizes follow 4.5 less the magnitude, held at 1.5 from magnitude 3 on: 4.5 - 2.9 =
// 1.6.
TEST(StarCatalogue, PointSizes) {
  EXPECT_FLOAT_EQ(StarPointSize(0), 4.5f);
  EXPECT_FLOAT_EQ(StarPointSize(2.9f), 1.6f);
  EXPECT_FLOAT_EQ(StarPointSize(3.0f), 1.5f);
  EXPECT_FLOAT_EQ(StarPointSize(6.0f), 1.5f);
}

}  // namespace
}  // namespace kv
