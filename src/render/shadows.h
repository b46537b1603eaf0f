#pragma once
// The men's shadows on the desk and the grass: each shadow plane marks its
// pixels in the stencil buffer, then the men flattened onto the plane from
// the light are blended over the marked pixels, each pixel darkened once.
namespace kv {

class Scene;
class MeshCache;
class GpuMeshCache;
struct Mat4;

void DrawShadows(const Scene& scene, MeshCache& meshes, GpuMeshCache& gpu, const Mat4& view);

}  // namespace kv
