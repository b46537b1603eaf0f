// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The person's stroke from a draw, as the mouse and a network friend strike it.
#include "game/stroke_rule.h"

#include <gtest/gtest.h>

#include "ai/ai_constants.h"
#include "util/random.h"

namespace kv {
namespace {

TEST(StrokeRule, ADrawsStrengthIsItsShareNowAndThenALittleOff) {
  EXPECT_FLOAT_EQ(StrengthShare(0), stroke::kMinDraw);
  EXPECT_FLOAT_EQ(StrengthShare(0.5f), 0.5f);
  EXPECT_FLOAT_EQ(StrengthShare(2), 1);
  Random random(1);
  int off = 0;
  constexpr int kStrokes = 32000;
  for (int i = 0; i < kStrokes; ++i) {
    DrawnStroke s = StrokeOfDraw(0.5f, random);
    EXPECT_FLOAT_EQ(s.loudness, 0.5f);
    float full = 0.5f * ai::kFullStrength;
    if (s.strength == full) continue;
    ++off;
    EXPECT_TRUE(s.strength == full * stroke::kPerturbFactor ||
                s.strength == full / stroke::kPerturbFactor)
        << s.strength;
  }
  // 2 in 32: about 2,000 of 32,000.
  EXPECT_NEAR(off, kStrokes * 2 / stroke::kPerturbChances, 200);
}

TEST(StrokeRule, TheStrokeGoesFromTheEyeThroughTheManLifted) {
  Vec3 d = StrokeDirection({0, 15, 38}, {0, 0, 8});
  EXPECT_NEAR(Length(d), 1, 1e-6);
  EXPECT_GT(d.y, 0);  // lifted, though the eye looks down at the man
  EXPECT_NEAR(d.x, 0, 1e-6);
  EXPECT_LT(d.z, 0);
}

}  // namespace
}  // namespace kv
