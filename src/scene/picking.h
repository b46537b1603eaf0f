// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// Which object is under the cursor: a ray from the eye through the pixel,
// tested against every visible drawable object's triangles in world space.
#include "util/vec.h"

namespace kv {

class Scene;
class SceneObject;

struct Ray {
  Vec3 origin, direction;  // direction is unit length
};

// The ray through pixel (x, y) of a width x height view (origin top left).
Ray PickRay(const Scene& scene, int x, int y, int width, int height, float dpi);

// Where a world point appears in the view, in window pixels; false when it
// lies behind the eye.
bool ProjectToView(const Scene& scene, Vec3 world, int width, int height, float dpi, float& x,
                   float& y);

struct PickHit {
  SceneObject* object = nullptr;
  float distance = 0;
};

// The nearest visible drawable object the ray meets; lines, points and
// hidden objects (or objects under a hidden parent) are never picked. With
// throughClear, neither is what drawing leaves clear at the hit: a leaf's
// cut-out, a faded or keyed-out blended surface (the picture's alpha at the
// hit's texture coordinates, times the material's).
PickHit PickObject(Scene& scene, const Ray& ray, bool throughClear = true);

}  // namespace kv
