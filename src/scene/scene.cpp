// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "scene/scene.h"

#include <stdexcept>

namespace kv {

// Resolves names for the scene: objects by a search from the root, materials through the library.
SceneObject& Scene::Get(const std::string& name) {
  if (SceneObject* o = root_.Find(name)) return *o;
  throw std::logic_error("scene object missing: " + name);
}

const Material& EffectiveMaterial(const Scene& scene, const SceneObject& obj) {
  // A name the library lacks falls back to the object's own material.
  if (!obj.materialName.empty())
    if (const Material* m = scene.materials.Find(obj.materialName)) return *m;
  return obj.material;
}

}  // namespace kv
