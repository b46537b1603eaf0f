// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "presentation/tree_fade.h"

#include <gtest/gtest.h>

#include "scene/scene_object.h"

namespace kv {
namespace {

// The tree's box hides what lies behind it from the eye, wherever the tree
// stands and however it is scaled; the tree itself, looked at, is not hidden.
TEST(TreeFade, HidesWhatTheCrownStandsBefore) {
  Mesh crown;
  crown.positions = {{-1, 0, -1}, {1, 2, 1}};
  TreeFade fade;
  fade.Fit({&crown});
  SceneObject tree;
  tree.SetPosition({10, 0, 0});
  tree.SetScale({2, 2, 2});  // the box spans x 8..12, y 0..4, z -2..2
  const Mat4 world = tree.WorldMatrix();
  struct Case {
    const char* what;
    Vec3 eye, target;
    bool hidden;
  };
  const Case cases[] = {
      {"through the crown", {20, 2, 0}, {0, 2, 0}, true},
      {"past its side", {20, 2, 3}, {0, 2, 3}, false},
      {"over its top", {20, 5, 0}, {0, 5, 0}, false},
      {"short of it", {20, 2, 0}, {13, 2, 0}, false},
      {"the eye inside", {9, 1, 0}, {0, 2, 0}, true},
      {"the tree looked at", {20, 2, 0}, {10, 3, 0}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(fade.Hides(world, c.eye, c.target), c.hidden) << c.what;
  EXPECT_FALSE(TreeFade{}.Hides(world, {20, 2, 0}, {0, 2, 0}));  // no tree built yet
}

TEST(TreeFade, EasesBothWaysAndKeepsTheLeavesShape) {
  TreeFade fade;
  EXPECT_FALSE(fade.Step(false, 1));  // whole stays whole
  EXPECT_TRUE(fade.Step(true, 0.1));
  EXPECT_GT(fade.opacity(), tree_fade::kFaded);
  EXPECT_LT(fade.opacity(), 1);
  fade.Step(true, 1);
  EXPECT_FLOAT_EQ(fade.opacity(), tree_fade::kFaded);
  fade.Step(false, 1);
  EXPECT_FLOAT_EQ(fade.opacity(), 1);

  Material leaf;
  leaf.alphaTest = 0.5f;
  Material faded = FadedMaterial(leaf, 0.25f);
  EXPECT_TRUE(faded.blend);
  EXPECT_FLOAT_EQ(faded.diffuse.w, 0.25f);
  // A texel passes the test faded exactly when it passed it whole.
  EXPECT_FLOAT_EQ(faded.alphaTest / faded.diffuse.w, leaf.alphaTest);
  EXPECT_FALSE(FadedMaterial(leaf, 1).blend);
}

}  // namespace
}  // namespace kv
