// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// Tessellated meshes of scene objects, built once and shared by drawing and
// picking; rebuilt when the object's shape version moves on.
#include <memory>
#include <unordered_map>

#include "util/mesh.h"
#include "scene/primitives.h"

namespace kv {

class SceneObject;

class MeshCache {
 public:
  // The object's mesh, or nullptr for a shape without one (a group).
  const Mesh* Get(const SceneObject& obj) { return GetShared(obj).get(); }
  // The same, for holders that must keep the mesh alive past a rebuild.
  const std::shared_ptr<const Mesh>& GetShared(const SceneObject& obj);

  // Drops the entry of an object about to be destroyed (and everything below
  // it), to free its mesh. Not needed for correctness: a new object at a
  // reused address with other parameters gets its own mesh anyway.
  void Forget(const SceneObject& obj);
  void Clear() { entries_.clear(); }
  size_t Size() const { return entries_.size(); }

 private:
  struct Entry {
    unsigned version = 0;
    Shape shape;  // what the mesh was built from
    std::shared_ptr<const Mesh> mesh;
  };
  std::unordered_map<const SceneObject*, Entry> entries_;
};

}  // namespace kv
