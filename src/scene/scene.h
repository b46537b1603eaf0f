// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// The scene: the object tree, its materials, the camera and the light.
#include <cstdint>
#include <string>
#include <vector>

#include "scene/camera.h"
#include "scene/material.h"
#include "scene/mesh_cache.h"
#include "scene/particles.h"
#include "scene/picture_library.h"
#include "scene/scene_object.h"

namespace kv {

struct Light {
  SceneObject* object = nullptr;  // placed like any object; not owned
  Color diffuse{1, 1, 1, 1};
  Color ambient{0, 0, 0, 1};
};

// Stars of the sky dome: drawn first, around the eye, as round points.
struct StarPoint {
  Vec3 direction;  // unit, in world axes
  uint8_t r = 0, g = 0, b = 0;
  float size = 1.5f;  // pixels
};
struct SkyStars {
  const SceneObject* dome = nullptr;  // its visibility shows or hides the stars
  std::vector<StarPoint> stars;       // sorted by size, so each size is drawn at once
};

// Lines of text drawn last, over everything, from a glyph sheet.
struct HudLine {
  std::vector<int16_t> glyphs;  // glyph numbers; -1 draws nothing but still advances
  float x = 0, y = 0;           // horizontal centre and top edge, view pixels
  float sx = 1, sy = 1;         // glyph scale
};
// A filled rectangle drawn over the view before the text lines.
struct HudBar {
  float x = 0, y = 0, w = 0, h = 0;  // top-left corner and size, view pixels, y down
  Color colour;
};
// Shadows of one group of objects cast by the light onto flat plates, the
// first plate's drawn before the second's. Not owned.
struct ShadowCasting {
  static constexpr int kPlates = 2;
  const SceneObject* casters = nullptr;
  const SceneObject* plates[kPlates] = {};
};

struct Hud {
  std::string fontPicture;  // a picture of the scene's library
  int cellWidth = 32, cellHeight = 49, advance = 33;
  std::vector<HudLine> lines;
  std::vector<HudBar> bars;
};

class Scene {
 public:
  Scene() : root_("root") {}
  SceneObject& Root() { return root_; }
  const SceneObject& Root() const { return root_; }
  // The object of that name; a missing one is a programming error (throws).
  SceneObject& Get(const std::string& name);
  SceneObject* Find(const std::string& name) { return root_.Find(name); }

  MaterialLibrary materials;
  Camera camera;
  Light light;
  Color background{0, 0, 0, 1};
  Color globalAmbient{0.2f, 0.2f, 0.2f, 1};
  // Tessellated shapes, shared by drawing and picking; a cache, so it may
  // fill while the scene is only read.
  mutable MeshCache meshes;
  // Textures by name; drawing may ask for one on demand.
  mutable PictureLibrary pictures;
  SkyStars sky;
  ShadowCasting shadows;
  Hud hud;
  // Fires burning in the scene, drawn after everything else in the world.
  std::vector<FireCloud> fires;

 private:
  SceneObject root_;
};

// The material an object is drawn with: its library material, else its own.
const Material& EffectiveMaterial(const Scene& scene, const SceneObject& obj);

}  // namespace kv
