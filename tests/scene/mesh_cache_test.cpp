// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "scene/mesh_cache.h"

#include <gtest/gtest.h>

#include "scene/scene_object.h"

namespace kv {
namespace {

TEST(MeshCache, BuildsOnceAndRebuildsWhenTheShapeMovesOn) {
  MeshCache cache;
  SceneObject ball("ball", SphereShape{1, 8, 8});
  // Held, so a rebuilt mesh cannot land on the same address.
  std::shared_ptr<const Mesh> first = cache.GetShared(ball);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(cache.Get(ball), first.get());

  ball.ShapeChanged();
  std::shared_ptr<const Mesh> second = cache.GetShared(ball);
  EXPECT_NE(second, first) << "a version bump rebuilds";

  // An edit without ShapeChanged is still seen, so an object created where a
  // destroyed one lived can never inherit its mesh.
  std::get<SphereShape>(ball.shape).slices = 16;
  const Mesh* third = cache.Get(ball);
  EXPECT_NE(third, second.get());
  EXPECT_GT(third->TriangleCount(), second->TriangleCount());
  EXPECT_EQ(cache.Get(ball), third);
}

TEST(MeshCache, FollowsTheKindOfShape) {
  MeshCache cache;
  SceneObject a("a", BoxShape{});
  EXPECT_EQ(cache.Get(a)->TriangleCount(), 12u);

  SceneObject group("group");
  EXPECT_EQ(cache.Get(group), nullptr);

  // A new kind of shape at an unchanged version still gets its own mesh.
  a.shape = PlateShape{};
  EXPECT_EQ(cache.Get(a)->TriangleCount(), 2u);

  // So does a swapped-in model.
  auto model = std::make_shared<const Mesh>();
  a.shape = MeshShape{model};
  EXPECT_EQ(cache.Get(a), model.get());
  auto other = std::make_shared<const Mesh>();
  a.shape = MeshShape{other};
  EXPECT_EQ(cache.Get(a), other.get());
}

TEST(MeshCache, SharedMeshOutlivesRebuildForItsHolder) {
  MeshCache cache;
  SceneObject disk("disk", DiskShape{});
  std::shared_ptr<const Mesh> held = cache.GetShared(disk);
  disk.ShapeChanged();
  cache.Get(disk);
  EXPECT_EQ(held.use_count(), 1);  // only we hold the old one now, and it is intact
  EXPECT_GT(held->TriangleCount(), 0u);

  // Forgetting an object forgets what hangs below it too.
  SceneObject& child = disk.AddChild("child", BoxShape{});
  cache.Get(child);
  EXPECT_EQ(cache.Size(), 2u);
  cache.Forget(disk);
  EXPECT_EQ(cache.Size(), 0u);
}

}  // namespace
}  // namespace kv
