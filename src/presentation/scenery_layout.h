// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// What the island shows around the play area: the tree, the torches, the
// moon, the banner, the sky dome, the ocean's container, the tree and start
// push buttons and the developer's aiming lines. None of it is a body.
#include "game/play_area_layout.h"

namespace kv {

class Scene;
class SceneObject;

// Lays the scenery out after the play area.
void BuildSceneryLayout(Scene& scene);

// The scenery's objects the game reaches by their role, looked up once
// after the layout.
struct SceneryParts {
  explicit SceneryParts(Scene& scene);
  SceneObject& candidateLines;  // the developer's aiming lines
  SceneObject& candidateLine;   // their first line; the edge's is its child
  SceneObject& treeButtonBox;
  SceneObject& treeButton;
  SceneObject& startButton;
  SceneObject& tree;
  SceneObject& treePoint;  // high in the crown
  SceneObject& torch;
  SceneObject& torchFlame;  // the torch's fire burns here
  SceneObject& torchHead;   // and rises from its head
  SceneObject& treeTorches;
  SceneObject& treeTorchHead;  // the near post of the pair beside the tree
  SceneObject& treeTorchFire1;
  SceneObject& treeTorchFire2;
  SceneObject& water;  // the ocean's container
  SceneObject& skyDome;
  SceneObject& moon;
  SceneObject& moonPlate;
  SceneObject& banner;
  SceneObject& bannerPlate;
};

// The whole window's scene as it is laid out before start-up runs: the play
// area, then the scenery.
void BuildSceneLayout(Scene& scene);

// Every part the game and the show reach by role, of both layouts.
struct SceneParts : PlayAreaParts, SceneryParts {
  explicit SceneParts(Scene& scene) : PlayAreaParts(scene), SceneryParts(scene) {}
};

}  // namespace kv
