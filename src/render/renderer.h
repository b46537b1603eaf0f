#pragma once
// Draws a scene with fixed-function OpenGL 2.1: the only code that calls GL
// for the scene. Needs its GL context current whenever it is used, and
// destroyed before that context.
#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "render/mesh_buffers.h"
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
    size_t objects = 0, triangles = 0;
  };
  const FrameStats& LastFrame() const { return stats_; }

 private:
  struct DrawItem {
    const MeshBuffers* buffers;
    const Material* material;
    Mat4 modelView;
    bool mirrored;
    float lineWidth;
    bool lines;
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
  std::vector<DrawItem> opaque_, blended_;  // kept to reuse their storage
  Mat4 view_;
  int width_ = 0, height_ = 0;
  FrameStats stats_;
};

}  // namespace kv
