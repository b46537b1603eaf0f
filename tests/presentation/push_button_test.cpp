// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "presentation/push_button.h"

#include <gtest/gtest.h>

#include "scene/scene_object.h"

namespace kv {
namespace {

// Steps a PushButton by hand through whole presses and checks the events it returns and the
// position of the cylinder it moves.
TEST(AnimButton, PressSinksFiresRisesAndEndsExactlyAtRest) {
  SceneObject cyl("StartButtonKnob", CylinderShape{});
  cyl.SetPosition({0, 1.5f, 0});
  PushButton b(cyl);
  for (int press = 0; press < 50; ++press) {
    ASSERT_TRUE(b.Click());
    EXPECT_FALSE(b.Click());  // refused while it runs
    std::vector<int> events;
    float lowest = 10;
    // 120 frames of 1/60 s give a press two seconds to finish. Nonzero events are kept, so a
    // repeated one would break the {1, 2} list.
    for (int i = 0; i < 120; ++i) {
      int e = b.UpdateButton(1.0f / 60);
      if (e) events.push_back(e);
      lowest = std::min(lowest, cyl.Position().y);
    }
    ASSERT_EQ(events, (std::vector<int>{1, 2}));
    EXPECT_NEAR(lowest, 0.5f, 0.03f);               // flush with the box top
    EXPECT_EQ(cyl.Position(), (Vec3{0, 1.5f, 0}));  // no drift
  }
  EXPECT_EQ(b.UpdateButton(1), PushButton::kNothing);
}

TEST(AnimButton, ALongFrameFiresAtOnceWithoutMoving) {
  SceneObject cyl("b", CylinderShape{});
  cyl.SetPosition({2, 1.5f, 0});
  PushButton b(cyl);
  b.Click();
  // One step of 0.75 s skips the way down: the press fires with the cylinder at rest height, and
  // the next update reports the end.
  EXPECT_EQ(b.UpdateButton(0.75f), PushButton::kFired);
  EXPECT_EQ(cyl.Position(), (Vec3{2, 1.5f, 0}));
  EXPECT_EQ(b.UpdateButton(0.75f), PushButton::kBackAtRest);
}

}  // namespace
}  // namespace kv
