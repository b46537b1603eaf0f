// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "presentation/ocean.h"

#include <gtest/gtest.h>

#include "scene/material.h"
#include "scene/scene_object.h"

namespace kv {
namespace {

// Checks that an ocean can be switched on only once its material is in the library, and that its
// shape carries the texture, the switch and the time. The ocean reads its clock through a lambda
// over now, so a test moves time by setting that field and calling Update. Results are read from
// the shape of the ocean's render object.
struct Water : ::testing::Test {
  SceneObject container{"Water"};
  MaterialLibrary library;
  double now = 0;
  OceanShape& Shape(const Ocean& w) { return std::get<OceanShape>(w.RenderObject().shape); }
  Ocean Make() {
    return Ocean(
        container, [this] { return now; }, library, "water");
  }
};

TEST_F(Water, EnabledExactlyWhenTheMaterialExists) {
  {
    // Lives in a block of its own so that it is destroyed before the container's children are
    // counted.
    Ocean none(
        container, [this] { return now; }, library, "water");
    EXPECT_FALSE(none.Enabled());
    none.SetEnabled(true);  // still nothing to draw with
    EXPECT_FALSE(none.Enabled());
    library.Add("water").texture = "water2.jpg";
    none.SetEnabled(true);  // looked up again when switched on
    EXPECT_TRUE(none.Enabled());
    EXPECT_EQ(Shape(none).texture, "water2.jpg");
  }
  EXPECT_EQ(container.ChildCount(), 0u);  // gone with the ocean
}

TEST_F(Water, SwitchingFollowsTheMaterialAndTheClock) {
  library.Add("water").texture = "water2.jpg";
  Ocean w(
      container, [this] { return now; }, library, "water");
  ASSERT_TRUE(w.Enabled());
  EXPECT_EQ(&w.RenderObject(), &container.Child(0));
  w.SetEnabled(false);
  EXPECT_FALSE(w.Enabled());
  EXPECT_FALSE(Shape(w).enabled);
  now = 12.5;
  // The time reaches the shape even while the ocean is switched off.
  w.Update();
  EXPECT_EQ(Shape(w).time, 12.5);
  w.SetEnabled(true);
  EXPECT_TRUE(Shape(w).enabled);
  w.SetEnabled(true);  // the same state: nothing changes
  EXPECT_TRUE(w.Enabled());
}

}  // namespace
}  // namespace kv
