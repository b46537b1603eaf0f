// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// Fire particles as glowing camera-facing quads, added onto what lies behind.
#include <cstddef>
#include <vector>

#include "util/vec.h"

namespace kv {

class TextureStore;
struct FireCloud;

// Draws every burning cloud whose reference is shown; returns the number of
// particles drawn. view is the camera's matrix, loaded for the scene.
size_t DrawFires(const std::vector<FireCloud>& fires, const Mat4& view, TextureStore& textures);

}  // namespace kv
