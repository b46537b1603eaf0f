// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/platform_icon.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

// Paints the window icon once and checks single pixels of it: the colour and alpha of five spots,
// then the alpha along the corner's diagonal, to see that the edge is smoothed.
TEST(WindowIcon, BoardAndMenOnATransparentCorner) {
  const std::vector<uint8_t> icon = PaintWindowIcon();
  ASSERT_EQ(icon.size(), static_cast<size_t>(kWindowIconSize * kWindowIconSize * 4));
  const auto at = [&](int x, int y) {
    // Rows follow one another at four bytes a pixel: with 64 pixels a row, (4, 16) starts at byte
    // (16 * 64 + 4) * 4 = 4112.
    return &icon[(static_cast<size_t>(y) * kWindowIconSize + x) * 4];
  };
  struct Spot {
    const char* what;
    int x, y;  // in a 64-pixel icon
    int r, g, b, a;
  };
  const Spot spots[] = {
      {"rounded-off corner", 0, 0, 0, 0, 0, 0},        {"white square", 4, 16, 255, 255, 255, 255},
      {"blue square", 20, 4, 13, 38, 217, 255},        {"red man's top", 23, 37, 242, 26, 26, 255},
      {"white man's top", 42, 24, 245, 245, 237, 255},
  };
  for (const Spot& s : spots) {
    const uint8_t* p = at(s.x, s.y);
    EXPECT_NEAR(p[3], s.a, 2) << s.what;
    // The corner need only be transparent; its colour would show nowhere.
    if (s.a == 0) continue;
    EXPECT_NEAR(p[0], s.r, 2) << s.what;
    EXPECT_NEAR(p[1], s.g, 2) << s.what;
    EXPECT_NEAR(p[2], s.b, 2) << s.what;
  }
  // Edges are smoothed: the board's rounded corner has part-covered pixels.
  int partial = 0;
  for (int i = 0; i < 8; ++i) partial += at(i, i)[3] > 0 && at(i, i)[3] < 255;
  EXPECT_GT(partial, 0);
}

}  // namespace
}  // namespace kv
