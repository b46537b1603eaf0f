// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// The sky's stars (first, around the eye) and the message lines (last, over
// everything) — drawn outside the scene's object tree.
namespace kv {

class Scene;
class TextureStore;
struct Frustum;

void DrawStars(const Scene& scene, const Frustum& frustum);
// The lines are laid out in view pixels, whatever the display's dots per inch.
void DrawHud(const Scene& scene, TextureStore& textures, int width, int height);

}  // namespace kv
