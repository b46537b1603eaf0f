// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// The ocean around the island: a custom-drawn object whose waves move with
// the frame clock, textured with the picture of a named material.
#include <functional>
#include <string>

namespace kv {

class MaterialLibrary;
class SceneObject;
struct Material;

class Ocean {
 public:
  using Clock = std::function<double()>;  // current time in seconds

  // Makes the render object as a child of container; enabled exactly when
  // the material exists.
  Ocean(SceneObject& container, Clock clock, MaterialLibrary& library, std::string materialName);
  // Takes the render object out of the scene.
  ~Ocean();
  Ocean(const Ocean&) = delete;
  Ocean& operator=(const Ocean&) = delete;

  void SetEnabled(bool on);
  bool Enabled() const { return enabled_; }
  // Brings the render object up to date with the clock; called every frame
  // before drawing.
  void Update();

  SceneObject& Container() const { return container_; }
  SceneObject& RenderObject() const { return *renderObject_; }
  const std::string& MaterialName() const { return materialName_; }
  const Material* CurrentMaterial() const { return material_; }

 private:
  SceneObject& container_;
  SceneObject* renderObject_;  // owned by container_
  Clock clock_;
  MaterialLibrary& library_;
  std::string materialName_;
  const Material* material_ = nullptr;
  bool enabled_ = false;
};

}  // namespace kv
