// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "pictures.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "support/font_config.h"

namespace kv::assets {
namespace {

using Maker = std::vector<uint8_t> (*)();
enum class Format { Jpeg, Bmp24, Tga32 };

struct PictureCase {
  const char* name;
  Maker make;
  Format format;
  int width, height;
};
const PictureCase kPictures[] = {
    {"074.jpg", MakeBanner074Jpg, Format::Jpeg, 768, 512},
    {"074_en.jpg", MakeBanner074EnJpg, Format::Jpeg, 768, 512},
    {"irva01.jpg", MakeVictoryIrva01Jpg, Format::Jpeg, 768, 512},
    {"maple_multi.tga", MakeMapleMultiTga, Format::Tga32, 256, 256},
    {"zbark_016.jpg", MakeBarkJpg, Format::Jpeg, 256, 256},
    {"moon.bmp", MakeMoonBmp, Format::Bmp24, 256, 256},
    {"water2.jpg", MakeWaterJpg, Format::Jpeg, 256, 256},
    {"cue.jpg", MakeCueJpg, Format::Jpeg, 512, 64},
    {"ds_kork_size31.bmp", MakeGlyphSheetBmp, Format::Bmp24, 512, 343},
};

// Making the banners takes a moment: each picture is made once per run.
const std::vector<uint8_t>& Made(Maker make) {
  static std::map<Maker, std::vector<uint8_t>> cache;
  auto it = cache.find(make);
  if (it == cache.end()) it = cache.emplace(make, make()).first;
  return it->second;
}

struct Decoded {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
  bool IsBlack(int x, int y) const { return !At(x, y)[0] && !At(x, y)[1] && !At(x, y)[2]; }
};

Decoded Decode(const std::vector<uint8_t>& bytes) {
  Decoded d;
  int channels = 0;
  std::unique_ptr<uint8_t, void (*)(void*)> px(
      stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &d.width, &d.height,
                            &channels, 4),
      stbi_image_free);
  if (px) d.rgba.assign(px.get(), px.get() + static_cast<size_t>(d.width) * d.height * 4);
  return d;
}

TEST(Pictures, EachDecodesToItsSizeInItsFormat) {
  for (const PictureCase& c : kPictures) {
    SCOPED_TRACE(c.name);
    const std::vector<uint8_t>& bytes = Made(c.make);
    ASSERT_GT(bytes.size(), 32u);
    switch (c.format) {
      case Format::Jpeg:
        EXPECT_EQ(bytes[0], 0xFF);
        EXPECT_EQ(bytes[1], 0xD8);
        break;
      case Format::Bmp24:
        EXPECT_EQ(bytes[0], 'B');
        EXPECT_EQ(bytes[1], 'M');
        EXPECT_EQ(bytes[28], 24);  // bits per pixel
        break;
      case Format::Tga32:
        EXPECT_EQ(bytes[2], 2);          // uncompressed true colour
        EXPECT_EQ(bytes[16], 32);        // bits per pixel
        EXPECT_EQ(bytes[17] & 0x0F, 8);  // alpha bits
        break;
    }
    const Decoded d = Decode(bytes);
    ASSERT_FALSE(d.rgba.empty()) << stbi_failure_reason();
    EXPECT_EQ(d.width, c.width);
    EXPECT_EQ(d.height, c.height);
  }
}

TEST(Pictures, SameBytesOnEveryCall) {
  for (const PictureCase& c : kPictures) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(c.make() == Made(c.make));
  }
}

TEST(Pictures, MoonIsASolidDiscOnPureBlack) {
  const Decoded moon = Decode(Made(MakeMoonBmp));
  ASSERT_EQ(moon.width, 256);
  const int last = moon.width - 1;
  for (auto [x, y] : {std::pair{0, 0}, {last, 0}, {0, last}, {last, last}})
    EXPECT_TRUE(moon.IsBlack(x, y)) << x << "," << y;
  // Black is keyed out, so any black pixel inside the disc would be a hole.
  const double c = moon.width / 2.0, inner = moon.width * 0.44;
  int holes = 0;
  for (int y = 0; y < moon.height; ++y)
    for (int x = 0; x < moon.width; ++x)
      if (std::hypot(x + 0.5 - c, y + 0.5 - c) < inner && moon.IsBlack(x, y)) ++holes;
  EXPECT_EQ(holes, 0);
}

TEST(Pictures, MapleLeavesHaveCutOutAndSolidParts) {
  const Decoded leaves = Decode(Made(MakeMapleMultiTga));
  ASSERT_FALSE(leaves.rgba.empty());
  // The game discards alpha below one half.
  int cut = 0, solid = 0;
  for (size_t i = 3; i < leaves.rgba.size(); i += 4) (leaves.rgba[i] < 128 ? cut : solid)++;
  const int total = leaves.width * leaves.height;
  EXPECT_GT(solid, total / 5);
  EXPECT_GT(cut, total / 5);
  EXPECT_LT(leaves.At(0, 0)[3], 128);  // the quad's corners are not leaf
}

// Mean colour difference between line i and the next (columns or rows),
// wrapping at the edge.
double Step(const Decoded& d, bool columns, int i) {
  const int lines = columns ? d.width : d.height, along = columns ? d.height : d.width;
  const int next = (i + 1) % lines;
  double sum = 0;
  for (int j = 0; j < along; ++j) {
    const uint8_t* a = columns ? d.At(i, j) : d.At(j, i);
    const uint8_t* b = columns ? d.At(next, j) : d.At(j, next);
    for (int c = 0; c < 3; ++c) sum += std::abs(a[c] - b[c]);
  }
  return sum / along;
}

// Across a seamless edge the picture changes about as much as between
// neighbouring lines inside it; a seam is a jump well above the usual ones
// (the picture's few sharpest edges, glints and furrows, are left out).
TEST(Pictures, TilingTexturesHaveNoSeam) {
  struct Case {
    const char* name;
    Maker make;
    bool columns;
  };
  const Case cases[] = {
      {"bark, left to right", MakeBarkJpg, true},   {"bark, top to bottom", MakeBarkJpg, false},
      {"water, left to right", MakeWaterJpg, true}, {"water, top to bottom", MakeWaterJpg, false},
      {"cue, around the stick", MakeCueJpg, false},
  };
  constexpr double kSeamTolerance = 1.25;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Decoded d = Decode(Made(c.make));
    ASSERT_FALSE(d.rgba.empty());
    const int lines = c.columns ? d.width : d.height;
    std::vector<double> inside;
    for (int i = 0; i + 1 < lines; ++i) inside.push_back(Step(d, c.columns, i));
    std::sort(inside.begin(), inside.end());
    const double usual = inside[inside.size() * 9 / 10];
    EXPECT_LE(Step(d, c.columns, lines - 1), usual * kSeamTolerance);
  }
}

TEST(Pictures, GlyphSheetHasOneGlyphPerCellOnTheKeyColour) {
  constexpr int kCellW = 32, kCellH = 49, kGlyphs = 102;
  const Decoded sheet = Decode(Made(MakeGlyphSheetBmp));
  ASSERT_FALSE(sheet.rgba.empty());
  ASSERT_EQ(sheet.width % kCellW, 0);
  ASSERT_EQ(sheet.height % kCellH, 0);
  const int columns = sheet.width / kCellW;
  ASSERT_GE(columns * (sheet.height / kCellH), kGlyphs);
  const uint8_t* key = sheet.At(0, 0);
  auto isKey = [&](int x, int y) {
    const uint8_t* p = sheet.At(x, y);
    return p[0] == key[0] && p[1] == key[1] && p[2] == key[2];
  };
  for (int g = 0; g < kGlyphs; ++g) {
    SCOPED_TRACE("glyph " + std::to_string(g));
    const int x0 = g % columns * kCellW, y0 = g / columns * kCellH;
    int ink = 0, inkOnBorder = 0;
    for (int y = 0; y < kCellH; ++y) {
      for (int x = 0; x < kCellW; ++x) {
        if (isKey(x0 + x, y0 + y)) continue;
        ++ink;
        if (x == 0 || y == 0 || x == kCellW - 1 || y == kCellH - 1) ++inkOnBorder;
      }
    }
    // Space and DEL draw nothing; every other glyph, "а" (70) among them, does.
    const bool blank = g == 0 || g == 68;
    EXPECT_EQ(ink == 0, blank);
    // Ink on a cell's border would bleed into the neighbour under filtering.
    EXPECT_EQ(inkOnBorder, 0);
  }
}

// The lettered pictures are drawn in the faces the build depends on, whatever
// fontconfig would answer for their names.
TEST(Pictures, LetteringIgnoresSubstitutesAndNamesAMissingFace) {
  const Maker lettered[] = {MakeBanner074Jpg, MakeBanner074EnJpg, MakeVictoryIrva01Jpg,
                            MakeGlyphSheetBmp};
  const auto paint = [&](const std::string& rules) {
    kv::test::ScopedFontConfig fonts(rules);
    std::vector<std::vector<uint8_t>> out;
    for (Maker make : lettered) out.push_back(make());
    return out;
  };
  const std::string decoys = kv::test::DecoyAlias("DejaVu Serif", "DejaVu Sans Mono") +
                             kv::test::DecoyAlias("DejaVu Sans", "DejaVu Serif") +
                             kv::test::DecoyAlias("DejaVu Sans Condensed", "DejaVu Serif");
  {
    kv::test::ScopedFontConfig fonts(decoys);
    ASSERT_EQ(kv::test::ScopedFontConfig::MatchedFile("DejaVu Sans Condensed:bold"),
              "DejaVuSerif-Bold.ttf");
  }
  EXPECT_TRUE(paint("") == paint(decoys));

  // Without the condensed faces the glyph sheet is not quietly drawn in another.
  kv::test::ScopedFontConfig fonts(
      "<selectfont><rejectfont><glob>*Condensed*</glob></rejectfont></selectfont>");
  try {
    MakeGlyphSheetBmp();
    FAIL() << "the glyph sheet was drawn without its face";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("fonts-dejavu-extra"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace kv::assets
