// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// The men's shadows on the desk and the grass: each shadow plane marks its
// pixels in the stencil buffer, then the men flattened onto the plane from
// the light are blended over the marked pixels, each pixel darkened once.
#include <map>
#include <memory>
#include <tuple>

#include "scene/scene.h"

namespace kv {

class Scene;
class SceneObject;
class MeshCache;
class GpuMeshCache;
struct Mat4;
struct Mesh;

// A flattened man shows only his outline, so round shapes cast their shadows
// from coarser meshes than they are drawn with: the same outline within a
// fraction of a pixel, at a tenth of the triangles.
class ShadowMeshes {
 public:
  // The coarse mesh for the object's shape, or its drawn mesh when there is none.
  std::shared_ptr<const Mesh> For(const SceneObject& obj, MeshCache& meshes);

 private:
  using Key = std::tuple<int, float, float, float, int, int, int>;
  std::map<Key, std::shared_ptr<const Mesh>> coarse_;
};

// The planes that show shadows this frame: shown, and seen from above. Each
// marks the stencil buffer with its number (1, 2) where it is drawn in the
// main pass; its shadows are blended only there.
struct ShadowPlanes {
  static constexpr int kCount = ShadowCasting::kPlates;
  const SceneObject* plane[kCount] = {};
  // The stencil value an object writes when drawn: its plane's number, or 0.
  int MarkOf(const SceneObject& obj) const {
    for (int i = 0; i < kCount; ++i)
      if (plane[i] == &obj) return i + 1;
    return 0;
  }
};
ShadowPlanes FindShadowPlanes(const Scene& scene);

// Needs the planes already drawn with their marks, and the depth of everything opaque.
void DrawShadows(const Scene& scene, const ShadowPlanes& planes, MeshCache& meshes,
                 ShadowMeshes& casters, GpuMeshCache& gpu, const Mat4& view);

}  // namespace kv
