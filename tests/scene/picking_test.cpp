// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "scene/picking.h"

#include <gtest/gtest.h>

#include <memory>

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

// A leaf-like quad 5 ahead, its picture's top-left quarter clear, before a
// box: a pick goes through what drawing leaves clear, the picture's alpha
// read as drawing maps it (v = 0 its bottom row), even once drawing has
// taken the picture's pixels.
TEST(Picking, LooksThroughWhatIsDrawnClear) {
  Scene scene;
  SceneObject& far = scene.Root().AddChild("far", BoxShape{{4, 4, 2}});
  far.SetPosition({0, 0, -10});
  Mesh quad;
  quad.positions = {{-1, -1, -5}, {1, -1, -5}, {1, 1, -5}, {-1, 1, -5}};
  quad.normals.assign(4, {0, 0, 1});
  quad.texCoords = {0, 0, 1, 0, 1, 1, 0, 1};
  quad.indices = {0, 1, 2, 0, 2, 3};
  SceneObject& leaf =
      scene.Root().AddChild("leaf", MeshShape{std::make_shared<const Mesh>(std::move(quad))});
  Picture picture;
  picture.width = picture.height = 2;
  picture.pixels.assign(16, 255);
  picture.pixels[3] = 0;  // the top-left pixel
  scene.pictures.Set("leaf.tga", std::move(picture));
  scene.pictures.TakePixels("leaf.tga");
  leaf.material.texture = "leaf.tga";
  auto through = [&](float x, float y, bool throughClear = true) {
    return PickObject(scene, {{0, 0, 0}, Normalize(Vec3{x, y, -5})}, throughClear).object;
  };
  struct Case {
    const char* what;
    float alphaTest, opacity;
    bool blend;
    SceneObject *topLeft, *bottomLeft, *topRight;
  };
  const Case cases[] = {
      {"opaque: no test", 0, 1, false, &leaf, &leaf, &leaf},
      {"alpha-tested", 0.5f, 1, false, &far, &leaf, &leaf},
      {"alpha-tested and faded", 0.125f, 0.25f, true, &far, &far, &far},
      {"blended whole", 0, 1, true, &far, &leaf, &leaf},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    leaf.material.alphaTest = c.alphaTest;
    leaf.material.diffuse.w = c.opacity;
    leaf.material.blend = c.blend;
    EXPECT_EQ(through(-0.5f, 0.5f), c.topLeft);
    EXPECT_EQ(through(-0.5f, -0.5f), c.bottomLeft);
    EXPECT_EQ(through(0.5f, 0.5f), c.topRight);
    EXPECT_EQ(through(-0.5f, 0.5f, false), &leaf);  // as older runs picked
  }
}

}  // namespace
}  // namespace kv
