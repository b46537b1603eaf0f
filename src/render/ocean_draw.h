// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// The ocean's own drawing: two layers of the water picture sliding at their
// own speeds, multiplied together over a deep blue.
#include "util/vec.h"

namespace kv {

class TextureStore;
struct OceanShape;

enum class OceanPath {
  Combined,        // one pass, both texture units combined
  PassPerTexture,  // for drivers that can't read one unit's texture in another's combine
};

// Which path the current context can take.
OceanPath ChooseOceanPath();

// Draws the grid with the given model-view matrix; leaves texturing, blending
// and the texture matrices as it found them (off, off, identity).
void DrawOcean(const OceanShape& ocean, const Mat4& modelView, TextureStore& textures,
               OceanPath path);

}  // namespace kv
