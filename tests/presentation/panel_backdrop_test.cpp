// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The dark bar behind a panel of messages: one per group shown, around all of
// its lines and none of the announcements'.
#include "presentation/panel_backdrop.h"

#include <gtest/gtest.h>

#include "presentation/floating_messages.h"
#include "scene/scene.h"

namespace kv {
namespace {

TEST(PanelBackdrop, OneBarAroundEachGroupAndNoneBehindAnnouncements) {
  FloatingMessages m;
  m.designScale = 0.7f;  // as the game lays its messages out
  m.designSpacing = 35;
  m.ResizeMessages(640, 480);
  m.AddMessage("announcement");
  Hud hud;
  AddPanelBackdrops(hud, m);
  EXPECT_TRUE(hud.bars.empty());

  m.group = 1;
  m.AddMessage("short");
  m.AddMessage("a much longer line");
  m.AddMessage("");  // a gap takes a row but draws nothing
  m.group = 2;
  m.AddMessage("other");
  AddPanelBackdrops(hud, m);
  ASSERT_EQ(hud.bars.size(), 2u);
  const HudBar& bar = hud.bars[0];
  const auto& lines = m.Lines();
  const MessageLine& wide = lines[2];
  const float half = FloatingMessages::TextWidth(wide.text.size()) * wide.sx / 2;
  EXPECT_LT(bar.x, wide.x - half);
  EXPECT_GT(bar.x + bar.w, wide.x + half);
  EXPECT_LT(bar.y, lines[1].y);
  EXPECT_GT(bar.y + bar.h, wide.y + FloatingMessages::kGlyphHeight * wide.sy);
  // Clear of the announcement above and of the next group below.
  EXPECT_GT(bar.y, lines[0].y + FloatingMessages::kGlyphHeight * lines[0].sy / 2);
  EXPECT_LT(bar.y + bar.h, lines[4].y + FloatingMessages::kGlyphHeight * lines[4].sy / 2);
  EXPECT_LT(bar.colour.w, 1);  // translucent
}

}  // namespace
}  // namespace kv
