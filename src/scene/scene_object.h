// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// A node of the scene graph: a placed, optionally drawn object with children.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "scene/material.h"
#include "scene/primitives.h"
#include "util/vec.h"

namespace kv {

struct Mesh;

class SceneObject {
 public:
  explicit SceneObject(std::string name = {}, Shape shape = GroupShape{});
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  // --- identity
  const std::string& Name() const { return name_; }
  int tag = 0;
  bool visible = true;
  // Among opaque objects, higher numbers are drawn later: the ground comes
  // after what stands on it, so ground hidden under things is never shaded.
  int drawOrder = 0;

  // --- hierarchy: the object owns its children
  SceneObject& AddChild(std::unique_ptr<SceneObject> child);
  SceneObject& AddChild(std::string name, Shape shape = GroupShape{});
  // Destroys a child and everything below it.
  void RemoveChild(SceneObject& child);
  SceneObject* Parent() const { return parent_; }
  size_t ChildCount() const { return children_.size(); }
  SceneObject& Child(size_t i) const { return *children_[i]; }
  const std::vector<std::unique_ptr<SceneObject>>& Children() const { return children_; }
  int IndexInParent() const;
  // Depth-first search of this object and everything below it.
  SceneObject* Find(const std::string& name);
  // Visible itself and through all its ancestors.
  bool EffectivelyVisible() const;

  // --- placement in the parent's coordinates.
  // Local axes: x = up x direction, y = up, z = direction; scale along them.
  Vec3 Position() const { return position_; }
  Vec3 Direction() const { return direction_; }
  Vec3 Up() const { return up_; }
  Vec3 Scale() const { return scale_; }
  void SetPosition(Vec3 p) { position_ = p; }
  void SetScale(Vec3 s) { scale_ = s; }
  // Turns the object to face d; up is kept in the plane of the old up and d,
  // made perpendicular to d.
  void SetDirection(Vec3 d);
  // Sets the up vector; the direction is made perpendicular to it in the plane
  // of the old direction and the new up.
  void SetUp(Vec3 u);
  // Sets both at once (they must not be parallel); up is orthogonalised.
  void SetOrientation(Vec3 direction, Vec3 up);
  // Turns the object about its local x axis by degrees (positive tips the
  // direction towards the old up).
  void Pitch(float degrees);
  // Takes position and orientation from a rigid transform; the scale stays.
  void SetPose(const Mat4& rigid);

  Mat4 LocalMatrix() const;
  Mat4 WorldMatrix() const;
  Vec3 WorldPosition() const;

  // --- look
  Shape shape;
  Material material;         // used when materialName is empty
  std::string materialName;  // a material of the scene's library
  // Call after changing shape parameters so the cached mesh is rebuilt.
  void ShapeChanged() { ++shapeVersion_; }
  unsigned ShapeVersion() const { return shapeVersion_; }
  bool IsDrawable() const { return shape.index() != 0; }

 private:
  std::string name_;
  SceneObject* parent_ = nullptr;
  std::vector<std::unique_ptr<SceneObject>> children_;
  Vec3 position_{0, 0, 0};
  Vec3 direction_{0, 0, 1};
  Vec3 up_{0, 1, 0};
  Vec3 scale_{1, 1, 1};
  unsigned shapeVersion_ = 0;
};

}  // namespace kv
