// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "presentation/floating_messages.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

// The queue as start-up leaves it, at the reference size.
FloatingMessages StartUpQueue() {
  FloatingMessages q;
  q.designScale = 0.7f;
  q.designSpacing = 35;
  q.startRow = 0.06f;
  // Comes after the design values because it turns them into pixels: at 640 x 480 the start row is
  // 0.06 * 480 = 28.8 and the spacing stays 35.
  q.ResizeMessages(640, 480);
  return q;
}

TEST(HudLabels, ABlockStacksDownAndIsReleasedTopFirst) {
  FloatingMessages q = StartUpQueue();
  q.holdTime = 3.0f;
  for (const char* t : {"a", "b", "c"}) q.AddMessage(t);
  ASSERT_EQ(q.MessageCount(), 3);
  // Each row is 35 below the last, and each hold is 0.4 s longer than that of the line above, so
  // the top line is the first to go.
  const float rows[] = {28.8f, 63.8f, 98.8f}, holds[] = {3.0f, 3.4f, 3.8f};
  for (int i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(q.Lines()[i].x, 320);
    EXPECT_NEAR(q.Lines()[i].y, rows[i], 1e-4);
    EXPECT_NEAR(q.Lines()[i].hold, holds[i], 1e-5);
    EXPECT_FLOAT_EQ(q.Lines()[i].sx, 0.7f);
  }
}

TEST(HudLabels, HoldStepOnlyWhenTooCloseToTheLineAbove) {
  struct Case {
    float prevHoldLeft, holdTime, expected;
  };
  // With 0.05 s left above, a hold of 1 s already ends well after it and is kept. With 9.9 s left,
  // 10 s would end almost together with it, so the hold becomes 9.9 + 0.4 = 10.3.
  for (Case c : {Case{0.05f, 1.0f, 1.0f}, Case{9.9f, 10.0f, 10.3f}}) {
    FloatingMessages q = StartUpQueue();
    q.holdTime = 20;
    q.AddMessage("p");
    // Uses up the first line's hold of 20 s until just prevHoldLeft remains.
    q.Update(20 - c.prevHoldLeft);
    q.holdTime = c.holdTime;
    q.AddMessage("n");
    EXPECT_NEAR(q.Lines()[1].hold, c.expected, 1e-4) << c.prevHoldLeft;
    EXPECT_NEAR(q.Lines()[1].y, q.Lines()[0].y + 35, 1e-4);
  }
}

TEST(HudLabels, LinesRiseLeaveAndRestartAtTheTop) {
  FloatingMessages q = StartUpQueue();
  q.holdTime = 1;
  q.AddMessage("x");
  EXPECT_FLOAT_EQ(q.riseSpeed, 60);
  q.Update(1.0);        // the hold runs out; a step rises only once it is negative
  q.Update(40.0 / 60);  // 40 px above the start row
  EXPECT_NEAR(q.Lines()[0].y, 28.8f - 40, 0.1);
  q.AddMessage("y");  // the newest has risen more than a spacing: start row again
  // One spacing below "x" would be -11.2 + 35 = 23.8, which is above the start row, so "y" takes
  // the start row instead.
  EXPECT_NEAR(q.Lines()[1].y, 28.8f, 1e-4);
  // Ten seconds in short steps outlast the holds and the climb, so the lines leave the queue
  // without ClearMessages.
  for (int i = 0; i < 200; ++i) q.Update(0.05);
  EXPECT_EQ(q.MessageCount(), 0);
  q.AddMessage("z");
  q.ClearMessages();
  EXPECT_EQ(q.MessageCount(), 0);
}

TEST(HudLabels, ResizeScalesLayoutAndIgnoresAnEmptyView) {
  FloatingMessages q = StartUpQueue();
  q.AddMessage("a");
  // The zero size must leave no trace: the next resize still finds 320 and 28.8 to double into 640
  // and 57.6.
  q.ResizeMessages(0, 0);
  q.ResizeMessages(1280, 960);
  EXPECT_FLOAT_EQ(q.Lines()[0].x, 640);
  EXPECT_NEAR(q.Lines()[0].y, 57.6f, 1e-4);
  EXPECT_FLOAT_EQ(q.Lines()[0].sx, 1.4f);
  EXPECT_FLOAT_EQ(q.lineSpacing, 70);
  EXPECT_FLOAT_EQ(q.riseSpeed, 120);
}

TEST(HudLabels, TextKeepsItsShapeAndFitsAtEveryViewShape) {
  struct Case {
    int w, h;
    float scale;  // of the design size
  };
  // Bounded by the widest line, then by the tallest block (the game's bounds
  // are tighter than the plain ratios to 640 x 480).
  const Case cases[] = {{640, 480, 0.9113f}, {480, 800, 0.6835f},  {1024, 1024, 1.4581f},
                        {64, 64, 0.0911f},   {1280, 720, 1.4264f}, {1920, 1080, 2.1396f},
                        {3000, 500, 0.9905f}};
  // The tighter bound decides. The first four scales follow the width, as in 0.9113 * 480 / 640 =
  // 0.6835, and the last three the height, as in 1.4264 * 1080 / 720 = 2.1396. At 1280 x 720 the
  // width alone would allow 1.8226.
  for (Case c : cases) {
    FloatingMessages q = StartUpQueue();
    q.fitColumns = 28;
    q.fitRows = 13;
    q.ResizeMessages(c.w, c.h);
    EXPECT_NEAR(q.textScale[0], 0.7f * c.scale, 1e-4) << c.w << 'x' << c.h;
    EXPECT_FLOAT_EQ(q.textScale[0], q.textScale[1]);
    EXPECT_NEAR(q.lineSpacing / 35, c.scale, 1e-4);
    // The widest line and the tallest block stay inside the margins.
    float margin = FloatingMessages::kMargin;
    EXPECT_LE(FloatingMessages::TextWidth(28) * q.textScale[0], c.w * (1 - 2 * margin) + 0.01f);
    // Thirteen rows have twelve spacings between them, and the last row adds the height of its
    // glyphs.
    float bottom =
        c.h * q.startRow + 12 * q.lineSpacing + FloatingMessages::kGlyphHeight * q.textScale[1];
    EXPECT_LE(bottom, c.h * (1 - margin) + 0.01f);
  }
}

TEST(HudLabels, ShownLinesFollowResizesWithoutDrift) {
  FloatingMessages q = StartUpQueue();
  q.fitColumns = 28;
  q.ResizeMessages(640, 480);
  q.AddMessage("a");
  // A copy, because the resizes below change the line in the queue.
  const MessageLine before = q.Lines()[0];
  q.ResizeMessages(1920, 1080);
  EXPECT_FLOAT_EQ(q.Lines()[0].sx, q.textScale[0]);
  EXPECT_FLOAT_EQ(q.Lines()[0].sy, q.textScale[0]);
  EXPECT_FLOAT_EQ(q.Lines()[0].x, 960);
  // An odd shape on the way back: any error kept from one resize to the next would show in the
  // final comparison.
  q.ResizeMessages(333, 999);
  q.ResizeMessages(640, 480);
  EXPECT_FLOAT_EQ(q.Lines()[0].sx, before.sx);
  EXPECT_FLOAT_EQ(q.Lines()[0].x, before.x);
  EXPECT_NEAR(q.Lines()[0].y, before.y, 1e-3);
}

TEST(HudLabels, GroupsAndStillLines) {
  FloatingMessages q = StartUpQueue();
  q.AddMessage("a");
  // A line belongs to the group set when it is added, so "h1" and "h2" go with group 1 while "b",
  // added after the switch back, stays.
  q.group = 1;
  q.AddMessage("h1");
  q.AddMessage("h2");
  q.group = 0;
  q.AddMessage("b");
  EXPECT_EQ(q.RemoveGroup(1), 2);
  ASSERT_EQ(q.MessageCount(), 2);
  EXPECT_EQ(q.Lines()[1].text, "b");
  EXPECT_EQ(q.RemoveGroup(1), 0);
  MessageLine still = q.StillLine("p", 0.5f, 0.8f);
  EXPECT_FLOAT_EQ(still.x, 320);
  EXPECT_FLOAT_EQ(still.y, 240);
  // The text scale times the line's own: 0.7 * 0.8 = 0.56.
  EXPECT_FLOAT_EQ(still.sx, 0.56f);
  EXPECT_FLOAT_EQ(still.sy, 0.56f);
}

TEST(HudLabels, GlyphMap) {
  struct Case {
    unsigned char c;
    int glyph;
  };
  const Case cases[] = {{' ', 0},    {'!', 1},    {'0', 16},  {'?', 31},  {'a', 38},
                        {'A', 38},   {'Z', 63},   {'[', 64},  {'`', 37},  {'{', 64},
                        {0xB8, 69},  {0xA8, 69},  {0xBF, 69}, {0xC0, 70}, {0xE0, 70},
                        {0xFF, 101}, {0xDF, 101}, {0xB9, -1}, {'@', -1},  {0x10, -1}};
  // Both cases of a letter share a glyph: 'a' and 'A' give 38 and 'Z' gives 38 + 25 = 63, just as
  // 0xE0 and 0xC0 both give 70. A character without a glyph gives -1.
  for (Case c : cases) EXPECT_EQ(FloatingMessages::GlyphIndex(c.c), c.glyph) << int(c.c);
  EXPECT_EQ(FloatingMessages::TextWidth(3), 98);
}

}  // namespace
}  // namespace kv
