#pragma once
// The scene: the object tree, its materials, the camera and the light.
#include <string>

#include "scene/camera.h"
#include "scene/material.h"
#include "scene/mesh_cache.h"
#include "scene/picture_library.h"
#include "scene/scene_object.h"

namespace kv {

struct Light {
  SceneObject* object = nullptr;  // placed like any object; not owned
  Color diffuse{1, 1, 1, 1};
  Color ambient{0, 0, 0, 1};
};

class Scene {
 public:
  Scene() : root_("root") {}
  SceneObject& Root() { return root_; }
  const SceneObject& Root() const { return root_; }
  // The object of that name; a missing one is a programming error (throws).
  SceneObject& Get(const std::string& name);
  SceneObject* Find(const std::string& name) { return root_.Find(name); }

  MaterialLibrary materials;
  Camera camera;
  Light light;
  Color background{0, 0, 0, 1};
  Color globalAmbient{0.2f, 0.2f, 0.2f, 1};
  // Tessellated shapes, shared by drawing and picking; a cache, so it may
  // fill while the scene is only read.
  mutable MeshCache meshes;
  // Textures by name; drawing may ask for one on demand.
  mutable PictureLibrary pictures;

 private:
  SceneObject root_;
};

// The material an object is drawn with: its library material, else its own.
const Material& EffectiveMaterial(const Scene& scene, const SceneObject& obj);

}  // namespace kv
