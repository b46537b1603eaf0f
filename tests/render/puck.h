// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// The game's puck as the renderer sees it: a torus rim flattened to 0.4 of
// its height, closed by a disc on each face, lying flat on the table.
#include <string>

#include "scene/scene_object.h"

namespace kv::test {

constexpr float kPuckRimFlattening = 0.4f;
constexpr float kPuckTubeRadius = 0.5f;  // as large as the ring: the rim meets the axis
constexpr int kPuckRimSides = 24, kPuckRimRings = 48, kPuckDiscSlices = 32;

inline SceneObject& AddPuck(SceneObject& parent, const std::string& name, Vec3 at, float scale,
                            const std::string& material) {
  SceneObject& puck = parent.AddChild(name);
  puck.SetOrientation({0, 1, 0}, {0, 0, -1});  // local z up: the faces look up and down
  puck.SetPosition(at);
  puck.SetScale({scale, scale, scale});

  SceneObject& rim = puck.AddChild(
      name + ".rim", TorusShape{kPuckTubeRadius, kPuckTubeRadius, kPuckRimSides, kPuckRimRings});
  rim.SetScale({1, 1, kPuckRimFlattening});
  const float face = kPuckTubeRadius * kPuckRimFlattening;
  SceneObject& top = puck.AddChild(name + ".top", DiskShape{0, kPuckTubeRadius, kPuckDiscSlices});
  top.SetPosition({0, 0, face});
  SceneObject& bottom =
      puck.AddChild(name + ".bottom", DiskShape{0, kPuckTubeRadius, kPuckDiscSlices});
  bottom.SetPosition({0, 0, -face});
  bottom.SetOrientation({0, 0, -1}, {0, 1, 0});
  for (SceneObject* part : {&rim, &top, &bottom}) part->materialName = material;
  return puck;
}

}  // namespace kv::test
