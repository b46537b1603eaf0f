// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "scene/picking.h"

#include <cmath>
#include <limits>
#include <optional>

#include "scene/scene.h"
#include "util/mesh.h"

namespace kv {

namespace {

// Möller–Trumbore; both faces count, as a player clicks what he sees. The
// hit is at a + (b - a) u + (c - a) v.
bool HitTriangle(const Ray& r, Vec3 a, Vec3 b, Vec3 c, float& t, float& u, float& v) {
  Vec3 e1 = b - a, e2 = c - a;
  Vec3 p = Cross(r.direction, e2);
  float det = Dot(e1, p);
  if (std::fabs(det) < 1e-12f) return false;
  float inv = 1 / det;
  Vec3 s = r.origin - a;
  u = Dot(s, p) * inv;
  if (u < 0 || u > 1) return false;
  Vec3 q = Cross(s, e1);
  v = Dot(r.direction, q) * inv;
  if (v < 0 || u + v > 1) return false;
  t = Dot(e2, q) * inv;
  return t > 0;
}

// Below this alpha a blended surface counts as not there.
constexpr float kBlendedSeenAlpha = 0.5f;

// What drawing leaves clear where a ray meets a triangle: an alpha-tested
// fragment that fails the test, or a blended one mostly see-through. The
// alpha is the material's times its picture's at the hit.
class SeeThrough {
 public:
  SeeThrough(const Scene& scene, const SceneObject& obj, const Mesh& mesh)
      : material_(EffectiveMaterial(scene, obj)), mesh_(mesh) {
    looked_ = material_.alphaTest > 0 || (material_.blend && !material_.additive);
    if (looked_ && !material_.texture.empty() && mesh.texCoords.size() == mesh.positions.size() * 2)
      plane_ = scene.pictures.AlphaOf(material_.texture);
  }
  bool Clear(size_t first, float u, float v) const {
    if (!looked_) return false;
    float alpha = material_.diffuse.w;
    if (plane_) {
      const auto& idx = mesh_.indices;
      const auto& tc = mesh_.texCoords;
      const float w[3] = {1 - u - v, u, v};
      float s = 0, t = 0;
      for (size_t k = 0; k < 3; ++k) {
        s += w[k] * tc[2 * idx[first + k]];
        t += w[k] * tc[2 * idx[first + k] + 1];
      }
      alpha *= plane_->At(s, t) / 255.0f;
    }
    bool blended = material_.blend && !material_.additive;
    return alpha < material_.alphaTest || (blended && alpha < kBlendedSeenAlpha);
  }

 private:
  const Material& material_;
  const Mesh& mesh_;
  const AlphaPlane* plane_ = nullptr;
  bool looked_ = false;
};

void Visit(Scene& scene, SceneObject& obj, const Mat4& parentWorld, const Ray& ray,
           bool throughClear, PickHit& best) {
  if (!obj.visible) return;
  Mat4 world = parentWorld * obj.LocalMatrix();
  const Mesh* mesh = obj.IsDrawable() ? scene.meshes.Get(obj) : nullptr;
  if (mesh && mesh->kind == Mesh::Kind::Triangles) {
    std::optional<SeeThrough> clear;
    if (throughClear) clear.emplace(scene, obj, *mesh);
    // Test in the object's own coordinates, then measure the distance in the world.
    Mat4 inv = world.AffineInverse();
    Ray local{inv.TransformPoint(ray.origin), inv.TransformVector(ray.direction)};
    const auto& pos = mesh->positions;
    const auto& idx = mesh->indices;
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
      float t, u, v;
      if (!HitTriangle(local, pos[idx[i]], pos[idx[i + 1]], pos[idx[i + 2]], t, u, v)) continue;
      Vec3 at = world.TransformPoint(local.origin + local.direction * t);
      float d = Distance(at, ray.origin);
      if (d < best.distance && !(clear && clear->Clear(i, u, v))) best = {&obj, d};
    }
  }
  for (auto& c : obj.Children()) Visit(scene, *c, world, ray, throughClear, best);
}

}  // namespace

Ray PickRay(const Scene& scene, int x, int y, int width, int height, float dpi) {
  const Camera& cam = scene.camera;
  Frustum f = cam.ComputeFrustum(width, height, dpi);
  float ex = f.left + (x + 0.5f) / std::max(width, 1) * (f.right - f.left);
  float ey = f.top - (y + 0.5f) / std::max(height, 1) * (f.top - f.bottom);
  Mat4 eyeToWorld = cam.ViewMatrix().AffineInverse();
  Vec3 dir = Normalize(eyeToWorld.TransformVector({ex, ey, -f.zNear}));
  return {cam.position, dir};
}

bool ProjectToView(const Scene& scene, Vec3 world, int width, int height, float dpi, float& x,
                   float& y) {
  const Camera& cam = scene.camera;
  Vec3 e = cam.ViewMatrix().TransformPoint(world);
  if (e.z >= 0) return false;
  Frustum f = cam.ComputeFrustum(width, height, dpi);
  float px = e.x * f.zNear / -e.z, py = e.y * f.zNear / -e.z;  // on the near plane
  x = (px - f.left) / (f.right - f.left) * width - 0.5f;
  y = (f.top - py) / (f.top - f.bottom) * height - 0.5f;
  return true;
}

PickHit PickObject(Scene& scene, const Ray& ray, bool throughClear) {
  PickHit best{nullptr, std::numeric_limits<float>::max()};
  Visit(scene, scene.Root(), Mat4::Identity(), ray, throughClear, best);
  if (!best.object) best.distance = 0;
  return best;
}

}  // namespace kv
