// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "render/shadows.h"

#include <algorithm>

#include "render/gl.h"
#include "render/mesh_buffers.h"
#include "scene/mesh_cache.h"
#include "scene/scene.h"
#include "scene/tessellate.h"

namespace kv {

namespace {

// Draws planar shadows by flattening the caster objects onto each plane from the point light and
// blending them in black. FindShadowPlanes picks the planes for the frame, and plane i must have
// written i + 1 to the stencil buffer before DrawShadows runs, since shadows land only on that
// mark. ShadowMeshes supplies coarser meshes for round shapes, as only the outline matters.
constexpr float kShadowAlpha = 0.5f;
// Segments round a shadow's outline, and across a torus's tube (which only
// decides how far out the outline lies).
constexpr int kOutlineSegments = 24;
constexpr int kTubeSegments = 8;

// Projects points onto the plane n.x + d = 0 from the point light l.
Mat4 ShadowMatrix(Vec3 n, float d, Vec3 l) {
  // The result is dot times the identity minus the product of light and plane. For the plane z = 0
  // and a light at (0, 0, 10), the point (1, 0, 5) becomes (10, 0, 0) with w = 5, which is (2, 0,
  // 0) after the divide.
  float dot = Dot(n, l) + d;
  Mat4 m;
  const float p[4] = {n.x, n.y, n.z, d};
  const float q[4] = {l.x, l.y, l.z, 1};
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) m.At(row, col) = (row == col ? dot : 0) - q[row] * p[col];
  return m;
}

void DrawCasters(const SceneObject& obj, const Mat4& parentWorld, const Mat4& viewShadow,
                 MeshCache& meshes, ShadowMeshes& coarse, GpuMeshCache& gpu) {
  // A hidden object takes its whole subtree out of the shadow.
  if (!obj.visible) return;
  Mat4 world = parentWorld * obj.LocalMatrix();
  if (auto mesh = coarse.For(obj, meshes); mesh && mesh->kind == Mesh::Kind::Triangles) {
    Mat4 mv = viewShadow * world;
    glLoadMatrixf(mv.m.data());
    gpu.Get(mesh).Draw();
  }
  for (const auto& c : obj.Children()) DrawCasters(*c, world, viewShadow, meshes, coarse, gpu);
}

}  // namespace

std::shared_ptr<const Mesh> ShadowMeshes::For(const SceneObject& obj, MeshCache& meshes) {
  Shape shape;
  Key key;
  if (const auto* t = std::get_if<TorusShape>(&obj.shape)) {
    TorusShape c = *t;
    c.rings = std::min(c.rings, kOutlineSegments);
    c.sides = std::min(c.sides, kTubeSegments);
    shape = c;
    // The leading 1 or 2 keeps torus and cylinder keys apart. The key uses the reduced counts, so
    // tori of 48 and 96 rings but equal radii and sides share one mesh.
    key = {1, c.majorRadius, c.minorRadius, 0, c.rings, c.sides, 0};
  } else if (const auto* y = std::get_if<CylinderShape>(&obj.shape)) {
    CylinderShape c = *y;
    c.slices = std::min(c.slices, kOutlineSegments);
    c.stacks = 1;
    shape = c;
    key = {2, c.bottomRadius, c.topRadius, c.height, c.slices, c.parts, 0};
  } else {
    return meshes.GetShared(obj);
  }
  std::shared_ptr<const Mesh>& mesh = coarse_[key];
  // coarse_ keeps its own reference, so GpuMeshCache::DropOrphans doesn't free these buffers
  // between frames.
  if (!mesh) mesh = Tessellate(shape);
  return mesh;
}

ShadowPlanes FindShadowPlanes(const Scene& scene) {
  ShadowPlanes found;
  if (!scene.shadows.casters || !scene.light.object) return found;
  for (int i = 0; i < ShadowPlanes::kCount; ++i) {
    const SceneObject* plane = scene.shadows.plates[i];
    // A skipped plane leaves its slot null instead of closing the gap, so the others keep their
    // stencil marks.
    if (!plane || !plane->EffectivelyVisible()) continue;
    Mat4 world = plane->WorldMatrix();
    // Only seen from its front (above) does a plane show shadows.
    if (Dot(scene.camera.position - world.Translation(), world.Column(2)) <= 0) continue;
    found.plane[i] = plane;
  }
  return found;
}

void DrawShadows(const Scene& scene, const ShadowPlanes& planes, MeshCache& meshes,
                 ShadowMeshes& coarse, GpuMeshCache& gpu, const Mat4& view) {
  const SceneObject* casters = scene.shadows.casters;
  if (!casters || !scene.light.object) return;
  Vec3 light = scene.light.object->WorldPosition();
  glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT |
               GL_POLYGON_BIT | GL_CURRENT_BIT);
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_CULL_FACE);
  glEnable(GL_STENCIL_TEST);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // The flattened casters lie exactly in the plane; the offset pulls them slightly nearer so they
  // pass the depth test.
  glPolygonOffset(-1, -1);
  glColor4f(0, 0, 0, kShadowAlpha);
  // Starts from the parent's matrix because DrawCasters multiplies in the caster's own.
  const Mat4 castersWorld = casters->Parent() ? casters->Parent()->WorldMatrix() : Mat4::Identity();
  for (int i = 0; i < ShadowPlanes::kCount; ++i) {
    const SceneObject* plane = planes.plane[i];
    if (!plane) continue;
    Mat4 world = plane->WorldMatrix();
    Vec3 n = Normalize(world.Column(2)), at = world.Translation();
    // The men flattened onto it, blended only where it shows, and once per
    // pixel: the mark is cleared where a shadow lands.
    glStencilFunc(GL_EQUAL, i + 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_ZERO);
    // d follows from a point on the plane: for normal (0, 0, 1) through z = 2 it is -2.
    Mat4 shadow = ShadowMatrix(n, -Dot(n, at), light);
    DrawCasters(*casters, castersWorld, view * shadow, meshes, coarse, gpu);
  }
  glPopAttrib();
  glStencilFunc(GL_ALWAYS, 0, 0xFF);
  glDisable(GL_STENCIL_TEST);
}

}  // namespace kv
