// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "presentation/water.h"

#include "scene/material.h"
#include "scene/scene_object.h"

namespace kv {

// Keeps an ocean shape, added as a child of the container, in step with a named material and a
// clock. Update copies the current state into the shape, so the time moves on only when it is
// called. The destructor removes the child, so the container must still exist then.
TWaterA::TWaterA(SceneObject& container, Clock clock, MaterialLibrary& library,
                 std::string materialName)
    : container_(container),
      renderObject_(&container.AddChild("WaterRender", OceanShape{})),
      clock_(std::move(clock)),
      library_(library),
      materialName_(std::move(materialName)) {
  material_ = library_.Find(materialName_);
  enabled_ = material_ != nullptr;
  Update();
}

TWaterA::~TWaterA() { container_.RemoveChild(*renderObject_); }

void TWaterA::SetEnabled(bool on) {
  if (on == enabled_) return;
  if (on) {
    // Looked up afresh at each switch-on; if it is missing the water stays off, and a later call
    // may try again.
    material_ = library_.Find(materialName_);
    enabled_ = material_ != nullptr;
  } else {
    enabled_ = false;
  }
  Update();
}

void TWaterA::Update() {
  auto& shape = std::get<OceanShape>(renderObject_->shape);
  shape.enabled = enabled_;
  shape.texture = enabled_ && material_ ? material_->texture : std::string{};
  shape.time = clock_ ? clock_() : 0;
}

}  // namespace kv
