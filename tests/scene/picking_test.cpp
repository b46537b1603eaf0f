// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "scene/picking.h"

#include <gtest/gtest.h>

#include "scene/scene.h"

namespace kv {
namespace {

TEST(Picking, NearestVisibleObjectUnderTheRay) {
  Scene scene;
  SceneObject& far = scene.Root().AddChild("far", BoxShape{{2, 2, 2}});
  far.SetPosition({0, 0, -10});
  SceneObject& group = scene.Root().AddChild("group");
  SceneObject& near = group.AddChild("near", SphereShape{1, 16, 16});
  near.SetPosition({0, 0, -5});
  SceneObject& line = scene.Root().AddChild("line", LinesShape{{{-5, 0, -2}, {5, 0, -2}}});
  line.tag = 1;
  Ray down{{0, 0, 0}, {0, 0, -1}};
  PickHit h = PickObject(scene, down);
  EXPECT_EQ(h.object, &near);
  EXPECT_NEAR(h.distance, 4, 1e-3);
  group.visible = false;  // a hidden parent hides its children
  EXPECT_EQ(PickObject(scene, down).object, &far);
  EXPECT_EQ(PickObject(scene, {{0, 0, 0}, {0, 1, 0}}).object, nullptr);
}

TEST(Picking, ScaledAndTurnedObjectsAndTheCursorRay) {
  Scene scene;
  SceneObject& plate = scene.Root().AddChild("plate", PlateShape{1, 1});
  plate.SetPosition({0, -0.5f, 0});
  plate.SetOrientation({0, 1, 0}, {0, 0, -1});  // lying flat, facing up
  plate.SetScale({22, 22, 1});
  scene.camera.position = {0, 15, 38};
  scene.camera.target = &scene.Root().AddChild("target");
  // The centre pixel looks at the target, across the plate.
  Ray r = PickRay(scene, 320, 240, 641, 481, 96);
  EXPECT_NEAR(Dot(r.direction, Normalize(Vec3{0, -15, -38})), 1, 1e-4);
  PickHit h = PickObject(scene, r);
  ASSERT_EQ(h.object, &plate);
  EXPECT_NEAR(h.distance, Length(Vec3{0, 15, 38}) * 15.5f / 15, 0.1);
  // The top row of pixels looks over the plate into the sky.
  EXPECT_EQ(PickObject(scene, PickRay(scene, 320, 0, 641, 481, 96)).object, nullptr);
}

}  // namespace
}  // namespace kv
