// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "presentation/procedural_textures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/font_config.h"

namespace kv {
namespace {

Rgb At(const Picture& p, int x, int y) {
  const uint8_t* px = &p.pixels[(static_cast<size_t>(y) * p.width + x) * Picture::kChannels];
  return {px[0], px[1], px[2]};
}

// Noise shifts red and green alike, so only the maroon text pulls them apart.
bool IsInk(Rgb c) { return c.r - c.g > 40; }

struct Box {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;  // inclusive
  bool Empty() const { return right < 0; }
  double CentreX() const { return (left + right) / 2.0; }
  double CentreY() const { return (top + bottom) / 2.0; }
};

Box InkBox(const Picture& p, int x0, int y0, int x1, int y1) {
  Box b;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (IsInk(At(p, x, y)))
        b.left = std::min(b.left, x), b.right = std::max(b.right, x), b.top = std::min(b.top, y),
        b.bottom = std::max(b.bottom, y);
  return b;
}

// Share of ink pixels common to two boxes, the second turned by 180 degrees,
// both aligned at their top-left corners.
double SameShapeAfterTurn(const Picture& p, const Box& a, const Box& turned) {
  int common = 0, either = 0;
  const int w = std::max(a.right - a.left, turned.right - turned.left) + 1;
  const int h = std::max(a.bottom - a.top, turned.bottom - turned.top) + 1;
  for (int dy = 0; dy < h; ++dy)
    for (int dx = 0; dx < w; ++dx) {
      const bool inA =
          a.left + dx < p.width && a.top + dy < p.height && IsInk(At(p, a.left + dx, a.top + dy));
      const int tx = turned.right - dx, ty = turned.bottom - dy;
      const bool inT = tx >= 0 && ty >= 0 && IsInk(At(p, tx, ty));
      common += inA && inT;
      either += inA || inT;
    }
  return either ? static_cast<double>(common) / either : 0;
}

// Square edges of the desk board: round(k * 102.4), ties to even.
constexpr int kEdges[] = {102, 205, 307, 410, 512, 614, 717, 819, 922};

TEST(PictureOps, NoiseShiftsChannelsAlikeAndClamps) {
  struct Case {
    Rgb base;
    int low[3], high[3];
  };
  const Case cases[] = {
      {{100, 150, 200}, {80, 130, 180}, {119, 169, 219}},
      {{250, 5, 128}, {230, 0, 108}, {255, 24, 147}},
  };
  for (const Case& c : cases) {
    Picture p = MakeFilledPicture(64, 64, c.base);
    Random random(3);
    AddNoise(p, kTextureNoise, random);
    int seenLow[3] = {255, 255, 255}, seenHigh[3] = {0, 0, 0};
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) {
        const Rgb v = At(p, x, y);
        const int ch[3] = {v.r, v.g, v.b};
        for (int i = 0; i < 3; ++i)
          seenLow[i] = std::min(seenLow[i], ch[i]), seenHigh[i] = std::max(seenHigh[i], ch[i]);
        // Unclamped channels move together.
        if (c.base.g == 150) {
          ASSERT_TRUE(v.r - 100 == v.g - 150 && v.g - 150 == v.b - 200);
        }
        ASSERT_EQ(p.pixels[(y * p.width + x) * 4 + 3], 255);
      }
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(seenLow[i], c.low[i]) << "channel " << i;
      EXPECT_EQ(seenHigh[i], c.high[i]) << "channel " << i;
    }
  }
}

TEST(PictureOps, RotateIsAPointReflection) {
  for (auto [w, h] : {std::pair{3, 2}, std::pair{3, 3}, std::pair{1, 4}}) {
    Picture p = MakeFilledPicture(w, h, {0, 0, 0});
    for (size_t i = 0; i < p.pixels.size(); ++i) p.pixels[i] = static_cast<uint8_t>(i);
    const Picture before = p;
    RotatePicture(p);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        for (int ch = 0; ch < 4; ++ch)
          EXPECT_EQ(p.pixels[(y * w + x) * 4 + ch],
                    before.pixels[((h - 1 - y) * w + (w - 1 - x)) * 4 + ch]);
    RotatePicture(p);
    EXPECT_EQ(p.pixels, before.pixels);
  }
}

class DeskPicture : public ::testing::TestWithParam<uint64_t> {
 protected:
  void SetUp() override {
    Random random(GetParam());
    desk_ = MakeDeskPicture(random);
    ASSERT_EQ(desk_.width, kDeskSize);
    ASSERT_EQ(desk_.height, kDeskSize);
  }
  Picture desk_;
};

TEST_P(DeskPicture, DarkSquaresWhereColumnPlusRowIsOddWithExactEdges) {
  auto isBlue = [](Rgb c) { return c.r < 20 && c.g < 20 && c.b >= 235; };
  auto isCream = [](Rgb c) { return c.r >= 235 && c.g >= 231 && c.b >= 220; };
  for (int j = 1; j <= 8; ++j)
    for (int i = 1; i <= 8; ++i) {
      const bool dark = (i + j) % 2 == 1;
      // Every pixel of the square, including its first and last rows and columns.
      for (int y = kEdges[i - 1]; y < kEdges[i]; ++y)
        for (int x = kEdges[j - 1]; x < kEdges[j]; ++x) {
          const Rgb c = At(desk_, x, y);
          // The 1-pixel outline shows only along the board's light border squares.
          const bool onOutline = x == 102 || y == 102 || x == 921 || y == 921;
          if (dark)
            ASSERT_TRUE(isBlue(c)) << "column " << j << " row " << i << " at " << x << "," << y;
          else if (onOutline)
            ASSERT_TRUE(c.r < 20 && c.g < 20 && c.b < 20) << x << "," << y;
          else
            ASSERT_TRUE(isCream(c)) << "column " << j << " row " << i << " at " << x << "," << y;
        }
    }
}

TEST_P(DeskPicture, MarginsAreNoisyWhiteAwayFromTheLabels) {
  // The corners carry no label.
  for (int y : {0, 1023 - 80})
    for (int x : {0, 1023 - 80})
      for (int dy = 0; dy <= 80; ++dy)
        for (int dx = 0; dx <= 80; ++dx) {
          const Rgb c = At(desk_, x + dx, y + dy);
          ASSERT_TRUE(c.r >= 235 && c.r == c.g && c.g == c.b) << x + dx << "," << y + dy;
        }
}

TEST_P(DeskPicture, EveryColumnAndRowCarriesTheSameLabelOnBothEdges) {
  for (int k = 0; k < 8; ++k) {
    const double centre = (kEdges[k] + kEdges[k + 1]) / 2.0;
    // Letters: bottom margin upright, top margin upside down, same column.
    const Box bottom = InkBox(desk_, kEdges[k], 922, kEdges[k + 1], kDeskSize);
    const Box top = InkBox(desk_, kEdges[k], 0, kEdges[k + 1], 102);
    ASSERT_FALSE(bottom.Empty() || top.Empty()) << "column " << k + 1;
    EXPECT_NEAR(bottom.CentreX(), centre, 2.5) << "column " << k + 1;
    EXPECT_NEAR(top.CentreX(), centre, 2.5) << "column " << k + 1;
    EXPECT_GT(SameShapeAfterTurn(desk_, bottom, top), 0.75) << "column " << k + 1;
    // Numbers: left margin upright, right margin upside down, same row.
    const Box left = InkBox(desk_, 0, kEdges[k], 102, kEdges[k + 1]);
    const Box right = InkBox(desk_, 922, kEdges[k], kDeskSize, kEdges[k + 1]);
    ASSERT_FALSE(left.Empty() || right.Empty()) << "row " << k + 1;
    EXPECT_NEAR(left.CentreX(), 51, 2.5) << "row " << k + 1;
    EXPECT_NEAR(right.CentreX(), 1023 - 51, 2.5) << "row " << k + 1;
    EXPECT_GT(SameShapeAfterTurn(desk_, left, right), 0.75) << "row " << k + 1;
  }
  // Labels stay off the board and the bottom letters within their margin.
  EXPECT_TRUE(InkBox(desk_, 102, 102, 922, 922).Empty());
  // Neighbouring letters differ, so a shifted or reversed top row would not pass.
  const Box a = InkBox(desk_, kEdges[0], 922, kEdges[1], kDeskSize);
  const Box hTop = InkBox(desk_, kEdges[7], 0, kEdges[8], 102);
  EXPECT_LT(SameShapeAfterTurn(desk_, a, hTop), 0.6);
}

TEST_P(DeskPicture, SameSeedSamePixels) {
  Random again(GetParam());
  EXPECT_EQ(MakeDeskPicture(again).pixels, desk_.pixels);
  Random other(GetParam() + 1000);
  EXPECT_NE(MakeDeskPicture(other).pixels, desk_.pixels);
}

// Several seeds, so several of the offered typefaces get laid out.
INSTANTIATE_TEST_SUITE_P(Seeds, DeskPicture, ::testing::Values(1, 2, 3, 4, 5));

TEST(GrassPictures, NoisyAroundTheirColours) {
  Random random(9);
  const Picture flat = MakeGrassPicture(random);
  ASSERT_EQ(flat.width, kGrassSize);
  for (int y = 0; y < kGrassSize; ++y)
    for (int x = 0; x < kGrassSize; ++x) {
      const Rgb c = At(flat, x, y);
      const int d = c.r - kGrassGreen.r;
      ASSERT_TRUE(d >= -20 && d <= 19 && c.g - kGrassGreen.g == d && c.b - kGrassGreen.b == d);
    }
  // The gradient: green at the top row, grass green at the bottom, linear between.
  const Picture gradient = MakeGrassPicture2(random);
  struct Row {
    int y;
    Rgb expected;
  };
  for (const Row& row : {Row{0, kGrassTopGreen}, Row{255, {61, 224, 69}}, Row{511, kGrassGreen}})
    for (int x = 0; x < kGrassSize; ++x) {
      const Rgb c = At(gradient, x, row.y);
      const int got[3] = {c.r, c.g, c.b},
                want[3] = {row.expected.r, row.expected.g, row.expected.b};
      for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(got[i] >= std::max(want[i] - 20, 0) && got[i] <= std::min(want[i] + 19, 255))
            << "row " << row.y << " channel " << i << " = " << got[i];
    }
}

TEST(BoxPictures, SideIsNoisyWhite) {
  Random random(4);
  const Picture side = MakeBoxSidePicture(random);
  ASSERT_EQ(side.width, kBoxSize);
  ASSERT_EQ(side.height, kBoxSize);
  for (int y = 0; y < kBoxSize; ++y)
    for (int x = 0; x < kBoxSize; ++x) {
      const Rgb c = At(side, x, y);
      ASSERT_TRUE(c.r >= 235 && c.r == c.g && c.g == c.b);
    }
}

TEST(BoxPictures, LabelIsMaroonAndCentredInTheLowerHalf) {
  for (const char* text : {kTreeLabelText, kStartLabelText}) {
    Random random(4);
    const Picture label = MakeLabelPicture(text, kBoxSize, random);
    int solid = 0;
    for (int y = 0; y < kBoxSize; ++y)
      for (int x = 0; x < kBoxSize; ++x) solid += At(label, x, y) == kLabelMaroon;
    EXPECT_GT(solid, 20) << text;
    const Box ink = InkBox(label, 0, 0, kBoxSize, kBoxSize);
    ASSERT_FALSE(ink.Empty()) << text;
    EXPECT_GE(ink.top, 128) << text;
    EXPECT_NEAR(ink.CentreX(), 127.5, 2) << text;
    EXPECT_NEAR(ink.CentreY(), 191.5, 2) << text;
    // Text about 20 pixels tall.
    EXPECT_GT(ink.bottom - ink.top, 10) << text;
    EXPECT_LT(ink.bottom - ink.top, 30) << text;
  }
}

// The pictures painted under a given fontconfig configuration.
struct Lettering {
  std::vector<std::vector<uint8_t>> desks;  // one per seed: the seeds pick every family
  std::vector<uint8_t> label;
};
Lettering PaintUnder(const std::string& fontRules) {
  test::ScopedFontConfig fonts(fontRules);
  Lettering p;
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    Random random(seed);
    p.desks.push_back(MakeDeskPicture(random).pixels);
  }
  Random random(4);
  p.label = MakeLabelPicture(kStartLabelText, kBoxSize, random).pixels;
  return p;
}

TEST(Lettering, SubstitutesDoNotChangeThePictures) {
  const Lettering plain = PaintUnder("");
  // Every family the pictures ask for, and the fallback itself, aliased to
  // other faces.
  std::string decoys = test::DecoyAlias("DejaVu Sans", "DejaVu Sans Mono");
  for (const char* family : kDeskFontNames) decoys += test::DecoyAlias(family, "DejaVu Serif");
  {
    // The decoys do take: a plain match would letter the labels in them.
    test::ScopedFontConfig fonts(decoys);
    ASSERT_EQ(test::ScopedFontConfig::MatchedFile(kBoxFontName), "DejaVuSerif.ttf");
    ASSERT_EQ(test::ScopedFontConfig::MatchedFile("DejaVu Sans"), "DejaVuSansMono.ttf");
  }
  const Lettering decoyed = PaintUnder(decoys);
  for (size_t i = 0; i < plain.desks.size(); ++i)
    EXPECT_TRUE(plain.desks[i] == decoyed.desks[i]) << "desk of seed " << i + 1;
  EXPECT_TRUE(plain.label == decoyed.label);
}

TEST(Lettering, TheNamedFamilyIsUsedWhereItReallyIsInstalled) {
  // DejaVu Serif's faces, scanned under the box labels' family name.
  const std::string renamed =
      std::string(
          "<match target=\"scan\"><test name=\"family\"><string>DejaVu Serif</string>"
          "</test><edit name=\"family\" mode=\"assign_replace\"><string>") +
      kBoxFontName + "</string></edit></match>";
  {
    test::ScopedFontConfig fonts(renamed);
    ASSERT_EQ(test::ScopedFontConfig::MatchedFile(kBoxFontName), "DejaVuSerif.ttf");
  }
  EXPECT_FALSE(PaintUnder(renamed).label == PaintUnder("").label);
}

}  // namespace
}  // namespace kv
