// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// The island around the desk: the tree and its change of shape, the torches
// and their fires, the ocean, the stars and the shadows, the switches the
// player has for them, and the pictures painted at start-up.
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "presentation/ocean.h"
#include "presentation/star_catalogue.h"
#include "presentation/tree.h"
#include "presentation/tree_fade.h"
#include "scene/material.h"

namespace kv {

class Random;
class Scene;
struct FireCloud;
struct SceneParts;

class Scenery {
 public:
  Scenery(Scene& scene, const SceneParts& places, Random& random);
  ~Scenery();

  // --- start-up
  // The tree's meshes from its parameters.
  void RebuildTree();
  // The torch's fire and the two beside the tree, numbered from the run's seed.
  void MakeFires();
  // The pictures painted at start-up: desk, box sides and labels, grass.
  void MakeProceduralTextures();
  // The catalogue's stars on the sky dome, the smallest drawn first.
  void SetStars(std::vector<Star> stars);
  // The sea far below the island, in its container, moving with the clock.
  void MakeOcean(std::function<double()> sceneTime);
  // Before the scene goes: the ocean lives in it.
  void RemoveOcean() { ocean.reset(); }

  // --- the switches (F2 to F6)
  void ToggleTree();
  void ToggleOcean();  // does nothing without an ocean
  void ToggleShadows();
  void ToggleTorches();  // the fires follow the torches
  void ToggleStars();

  // --- the tree seen through (tree_fade.h): one frame of its fade while the
  // camera looks from eye at target; whole again when not wanted (the intro)
  void FadeTree(Vec3 eye, Vec3 target, bool wanted, double dt);
  float TreeOpacity() const { return treeFade_.opacity(); }

  // --- the tree's change of shape over 4 s
  void StartTreeMorph();
  bool TreeMorphing() const { return treeMorph.morphing; }

  // One frame: the tree's change of shape, the fires and the sea; they go on
  // while the game is paused.
  void Advance(double dt);

  FireCloud& Fire(size_t i);

  TreeParams treeParams;
  TreeMorph treeMorph;
  std::vector<Star> stars;
  std::unique_ptr<Ocean> ocean;  // none with no ocean

 private:
  Scene& scene_;
  const SceneParts& places_;
  Random& random_;
  TreeFade treeFade_;
  // The tree's materials at full opacity, kept once it first fades.
  std::vector<Material> wholeTree_;
};

}  // namespace kv
