// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "presentation/ocean.h"

#include "scene/material.h"
#include "scene/scene_object.h"

namespace kv {

Ocean::Ocean(SceneObject& container, Clock clock, MaterialLibrary& library,
                 std::string materialName)
    : container_(container),
      renderObject_(&container.AddChild("WaterRender", OceanShape{})),
      clock_(std::move(clock)),
      library_(library),
      materialName_(std::move(materialName)) {
  // A name the library lacks gives null here, and the object then starts disabled instead of
  // failing.
  material_ = library_.Find(materialName_);
  enabled_ = material_ != nullptr;
  Update();
}

Ocean::~Ocean() { container_.RemoveChild(*renderObject_); }

void Ocean::SetEnabled(bool on) {
  // After a failed lookup enabled_ is still false, so asking again gets past this test and
  // searches the library anew.
  if (on == enabled_) return;
  if (on) {
    material_ = library_.Find(materialName_);
    enabled_ = material_ != nullptr;
  } else {
    // material_ keeps its pointer while off; Update blanks the texture by testing enabled_ first.
    enabled_ = false;
  }
  Update();
}

void Ocean::Update() {
  auto& shape = std::get<OceanShape>(renderObject_->shape);
  shape.enabled = enabled_;
  shape.texture = enabled_ && material_ ? material_->texture : std::string{};
  // Calling an empty std::function would throw, so without a clock the time stays 0.
  shape.time = clock_ ? clock_() : 0;
}

}  // namespace kv
