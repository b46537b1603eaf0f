// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// Draws a scene with fixed-function OpenGL 2.1: the only code that calls GL
// for the scene. Needs its GL context current whenever it is used, and
// destroyed before that context.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "render/mesh_buffers.h"
#include "render/ocean_draw.h"
#include "render/shadows.h"
#include "render/texture_store.h"
#include "util/vec.h"

namespace kv {

class MeshCache;
class Scene;
class SceneObject;
struct Material;

class Renderer {
 public:
  // With meshes of its own; picking can share them through Meshes().
  Renderer();
  // With a cache shared with picking, which must outlive the renderer.
  explicit Renderer(MeshCache& meshes);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Clears and draws the whole view into the back buffer.
  void Draw(const Scene& scene, int viewWidth, int viewHeight, float dpi);
  // Writes the frame last drawn, still in the back buffer, as a PNG file.
  bool SaveScreenshot(const std::string& pngPath) const;

  TextureStore& Textures() { return textures_; }
  MeshCache& Meshes() { return meshes_; }

  struct FrameStats {
    size_t objects = 0, triangles = 0, particles = 0;
  };
  const FrameStats& LastFrame() const { return stats_; }
  // The ocean's way of drawing; by default the best the context can do.
  void SetOceanPath(OceanPath path) { oceanPath_ = path; }

 private:
  struct DrawItem {
    const MeshBuffers* buffers;
    const Material* material;
    Mat4 modelView;
    bool mirrored;
    float lineWidth;
    bool lines;
    int drawOrder;   // the object's: ground comes after what stands on it
    int shadowMark;  // stencil value a shadow plane writes where it shows; 0: none
  };

  struct OceanItem {
    const OceanShape* shape;
    Mat4 modelView;
  };

  void SetUpFrame(const Scene& scene, int width, int height, float dpi);
  void Collect(const Scene& scene, const SceneObject& obj, const Mat4& parentWorld);
  void DrawItems(const std::vector<DrawItem>& items);

  std::unique_ptr<MeshCache> ownMeshes_;  // only when not given one
  // Brings a material's texture from the scene's pictures into the store.
  void SyncTexture(const Scene& scene, const std::string& name);

  MeshCache& meshes_;
  std::unordered_map<std::string, unsigned> textureVersions_;
  TextureStore textures_;
  GpuMeshCache gpu_;
  ShadowMeshes shadowMeshes_;
  std::vector<DrawItem> opaque_, blended_;  // kept to reuse their storage
  std::vector<OceanItem> oceans_;
  ShadowPlanes shadowPlanes_;  // this frame's
  std::optional<OceanPath> oceanPath_;
  Mat4 view_;
  int width_ = 0, height_ = 0;
  FrameStats stats_;
};

}  // namespace kv
