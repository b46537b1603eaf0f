// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// Puts GL into the state one draw call needs for its material.
#include "scene/material.h"

namespace kv {

class TextureStore;

struct DrawTraits {
  bool lines = false;  // polylines: never lit, never culled
  float lineWidth = 1;
  bool hasNormals = true;
  bool hasTexCoords = false;
  bool mirrored = false;  // the placement flips handedness, so front faces wind clockwise
};

// Sets lighting, colour, texture, blending, alpha test and culling. Every call
// sets all of them, so draw calls need no particular order.
void ApplyMaterial(const Material& m, const DrawTraits& traits, TextureStore& textures);

// Blended surfaces are drawn after all opaque ones.
inline bool IsBlended(const Material& m) { return m.blend || m.additive; }

}  // namespace kv
