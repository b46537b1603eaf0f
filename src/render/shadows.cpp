#include "render/shadows.h"

#include "render/gl.h"
#include "render/mesh_buffers.h"
#include "scene/mesh_cache.h"
#include "scene/scene.h"

namespace kv {

namespace {

constexpr const char* kShadowPlanes[] = {"GLShadowPlane2", "GLShadowPlane1"};
constexpr const char* kCasters = "DCShadowed";
constexpr float kShadowAlpha = 0.5f;

const SceneObject* FindConst(const Scene& scene, const char* name) {
  return const_cast<Scene&>(scene).Find(name);
}

// Projects points onto the plane n.x + d = 0 from the point light l.
Mat4 ShadowMatrix(Vec3 n, float d, Vec3 l) {
  float dot = Dot(n, l) + d;
  Mat4 m;
  const float p[4] = {n.x, n.y, n.z, d};
  const float q[4] = {l.x, l.y, l.z, 1};
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) m.At(row, col) = (row == col ? dot : 0) - q[row] * p[col];
  return m;
}

void DrawCasters(const SceneObject& obj, const Mat4& parentWorld, const Mat4& viewShadow,
                 MeshCache& meshes, GpuMeshCache& gpu) {
  if (!obj.visible) return;
  Mat4 world = parentWorld * obj.LocalMatrix();
  if (const auto& mesh = meshes.GetShared(obj); mesh && mesh->kind == Mesh::Kind::Triangles) {
    Mat4 mv = viewShadow * world;
    glLoadMatrixf(mv.m.data());
    gpu.Get(mesh).Draw();
  }
  for (const auto& c : obj.Children()) DrawCasters(*c, world, viewShadow, meshes, gpu);
}

}  // namespace

void DrawShadows(const Scene& scene, MeshCache& meshes, GpuMeshCache& gpu, const Mat4& view) {
  const SceneObject* casters = FindConst(scene, kCasters);
  if (!casters || !scene.light.object) return;
  Vec3 light = scene.light.object->WorldPosition();
  glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT |
               GL_POLYGON_BIT | GL_CURRENT_BIT);
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_CULL_FACE);
  for (const char* name : kShadowPlanes) {
    const SceneObject* plane = FindConst(scene, name);
    if (!plane || !plane->EffectivelyVisible()) continue;
    Mat4 world = plane->WorldMatrix();
    Vec3 n = Normalize(world.Column(2)), at = world.Translation();
    // Only seen from its front (above) does a plane show shadows.
    if (Dot(scene.camera.position - at, n) <= 0) continue;
    const auto& mesh = meshes.GetShared(*plane);
    if (!mesh) continue;

    // Mark the plane's visible pixels.
    glClear(GL_STENCIL_BUFFER_BIT);
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_ALWAYS, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthMask(GL_FALSE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    Mat4 mv = view * world;
    glLoadMatrixf(mv.m.data());
    gpu.Get(mesh).Draw();

    // The men flattened onto it, blended once per marked pixel.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilFunc(GL_EQUAL, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_ZERO);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1, -1);
    glColor4f(0, 0, 0, kShadowAlpha);
    Mat4 shadow = ShadowMatrix(n, -Dot(n, at), light);
    DrawCasters(*casters, casters->Parent() ? casters->Parent()->WorldMatrix() : Mat4::Identity(),
                view * shadow, meshes, gpu);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
  }
  glPopAttrib();
  glStencilFunc(GL_ALWAYS, 0, 0xFF);
  glDisable(GL_STENCIL_TEST);
}

}  // namespace kv
