// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "render/renderer.h"

#include <algorithm>

#include "render/fire_draw.h"
#include "render/gl.h"
#include "render/material_state.h"
#include "render/overlay_draw.h"
#include "render/screenshot.h"
#include "render/shadows.h"
#include "scene/mesh_cache.h"
#include "scene/scene.h"

namespace kv {

namespace {
float Determinant3(const Mat4& m) { return Dot(m.Column(0), Cross(m.Column(1), m.Column(2))); }

void LightFrame(const Scene& scene) {
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ToGL(scene.globalAmbient).data());
  glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, GL_FALSE);
  // Without a placed light only ambient light and emission show.
  if (!scene.light.object) {
    glDisable(GL_LIGHT0);
    return;
  }
  glEnable(GL_LIGHT0);
  Vec3 p = scene.light.object->WorldPosition();
  // w = 1: a point light, not a direction; taken through the view matrix now loaded.
  glLightfv(GL_LIGHT0, GL_POSITION, ToGL({p.x, p.y, p.z, 1}).data());
  glLightfv(GL_LIGHT0, GL_DIFFUSE, ToGL(scene.light.diffuse).data());
  glLightfv(GL_LIGHT0, GL_AMBIENT, ToGL(scene.light.ambient).data());
  glLightfv(GL_LIGHT0, GL_SPECULAR, ToGL({0, 0, 0, 1}).data());
  glLightf(GL_LIGHT0, GL_CONSTANT_ATTENUATION, 1);
  glLightf(GL_LIGHT0, GL_LINEAR_ATTENUATION, 0);
  glLightf(GL_LIGHT0, GL_QUADRATIC_ATTENUATION, 0);
  glLightf(GL_LIGHT0, GL_SPOT_CUTOFF, 180);
}
}  // namespace

Renderer::Renderer() : ownMeshes_(std::make_unique<MeshCache>()), meshes_(*ownMeshes_) {}
Renderer::Renderer(MeshCache& meshes) : meshes_(meshes) {}
Renderer::~Renderer() = default;

void Renderer::SetUpFrame(const Scene& scene, int width, int height, float dpi) {
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  glViewport(0, 0, width_, height_);

  // All state is set every frame: other drawing may run between frames.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glCullFace(GL_BACK);
  glShadeModel(GL_SMOOTH);
  // Objects are scaled unevenly (a flattened torus), which skews normals.
  glEnable(GL_NORMALIZE);
  glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
  glDisable(GL_COLOR_MATERIAL);
  glDisable(GL_SCISSOR_TEST);  // or the clear would miss part of the view

  const Color& bg = scene.background;
  glClearColor(bg.x, bg.y, bg.z, bg.w);
  // The shadow planes mark the stencil buffer as they are drawn.
  glClearStencil(0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

  Frustum f = scene.camera.ComputeFrustum(width_, height_, dpi);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glFrustum(f.left, f.right, f.bottom, f.top, f.zNear, f.zFar);
  glMatrixMode(GL_MODELVIEW);
  view_ = scene.camera.ViewMatrix();
  glLoadMatrixf(view_.m.data());
  LightFrame(scene);
  DrawStars(scene, f);
}

void Renderer::Collect(const Scene& scene, const SceneObject& obj, const Mat4& parentWorld) {
  if (!obj.visible) return;
  Mat4 world = parentWorld * obj.LocalMatrix();
  if (const auto* ocean = std::get_if<OceanShape>(&obj.shape)) {
    if (ocean->enabled) {
      if (!ocean->texture.empty()) SyncTexture(scene, ocean->texture);
      oceans_.push_back({ocean, view_ * world});
    }
  } else if (const auto& mesh = meshes_.GetShared(obj)) {
    const Material& m = EffectiveMaterial(scene, obj);
    if (!m.texture.empty()) SyncTexture(scene, m.texture);
    const auto* lines = std::get_if<LinesShape>(&obj.shape);
    DrawItem item{&gpu_.Get(mesh),
                  &m,
                  view_ * world,
                  Determinant3(world) < 0,
                  lines ? lines->lineWidth : 1.0f,
                  mesh->kind != Mesh::Kind::Triangles,
                  obj.drawOrder,
                  shadowPlanes_.MarkOf(obj)};
    (IsBlended(m) ? blended_ : opaque_).push_back(item);
  }
  for (const auto& child : obj.Children()) Collect(scene, *child, world);
}

void Renderer::SyncTexture(const Scene& scene, const std::string& name) {
  unsigned version = 0;
  const Picture* p = scene.pictures.Find(name, &version);
  if (!p) return;
  auto it = textureVersions_.find(name);
  if (it != textureVersions_.end() && it->second == version) return;
  textures_.Add(name, p->width, p->height, scene.pictures.TakePixels(name));
  textureVersions_[name] = version;
}

void Renderer::DrawItems(const std::vector<DrawItem>& items) {
  for (const DrawItem& item : items) {
    const MeshBuffers& b = *item.buffers;
    DrawTraits traits{item.lines, item.lineWidth, b.HasNormals(), b.HasTexCoords(), item.mirrored};
    ApplyMaterial(*item.material, traits, textures_);
    glLoadMatrixf(item.modelView.m.data());
    if (item.shadowMark) {
      glEnable(GL_STENCIL_TEST);
      glStencilFunc(GL_ALWAYS, item.shadowMark, 0xFF);
      glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    }
    b.Draw();
    if (item.shadowMark) glDisable(GL_STENCIL_TEST);
    ++stats_.objects;
    stats_.triangles += b.TriangleCount();
  }
}

void Renderer::Draw(const Scene& scene, int viewWidth, int viewHeight, float dpi) {
  SetUpFrame(scene, viewWidth, viewHeight, dpi);
  opaque_.clear();
  blended_.clear();
  oceans_.clear();
  shadowPlanes_ = FindShadowPlanes(scene);
  // Same products as SceneObject::WorldMatrix, built once per object on the way down.
  Collect(scene, scene.Root(), Mat4::Identity());
  // Ground after what stands on it, so the hidden ground is never shaded.
  std::stable_sort(opaque_.begin(), opaque_.end(),
                   [](const DrawItem& a, const DrawItem& b) { return a.drawOrder < b.drawOrder; });
  // Far to near (eye z grows towards the viewer) so blending composes correctly.
  std::stable_sort(blended_.begin(), blended_.end(), [](const DrawItem& a, const DrawItem& b) {
    return a.modelView.Translation().z < b.modelView.Translation().z;
  });

  stats_ = {};
  DrawItems(opaque_);
  if (!oceans_.empty() && !oceanPath_) oceanPath_ = ChooseOceanPath();
  for (const OceanItem& o : oceans_) DrawOcean(*o.shape, o.modelView, textures_, *oceanPath_);
  DrawShadows(scene, shadowPlanes_, meshes_, shadowMeshes_, gpu_, view_);
  DrawItems(blended_);
  stats_.particles = DrawFires(scene.fires, view_, textures_);
  DrawHud(scene, textures_, width_, height_);

  // Leave no buffer bound: other drawing may use client-side arrays.
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  glDisableClientState(GL_VERTEX_ARRAY);
  glDisableClientState(GL_NORMAL_ARRAY);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  glDepthMask(GL_TRUE);
  gpu_.DropOrphans();
  KV_GL_CHECK("scene draw");
}

bool Renderer::SaveScreenshot(const std::string& pngPath) const {
  return width_ > 0 && WriteBackBufferPng(pngPath, width_, height_);
}

}  // namespace kv
