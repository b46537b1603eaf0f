// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// The scene as the window is laid out before start-up runs: desk, ground,
// walls, planes, light, camera markers, and the physics bodies of the fixed
// objects.
namespace kv {

class Scene;
class SceneObject;
class PhysicsWorld;

void BuildSceneLayout(Scene& scene);

// The objects the game reaches by their role, looked up once after the
// layout; the scene keeps their names for scripts and state dumps.
struct SceneParts {
  explicit SceneParts(Scene& scene);
  SceneObject& deskTop;    // the desk's top plate, which the men's shadows fall on
  SceneObject& deskPlain;  // the desk's top without shadows, shown in its place
  SceneObject& grass;      // the shadowed grass plate
  SceneObject& ground;     // the plain grass plate under it: what sounds from the ground
  SceneObject& mound;
  SceneObject& whiteMen;
  SceneObject& blackMen;
  SceneObject& deskCentre;      // the marker the camera looks at in the desk view
  SceneObject& fastTarget;      // the marker the camera's target eases towards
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
// The static bodies of the desk and its surroundings, and the hidden bodies
// that stand in the world from start-up on.
void CreateWorldBodies(Scene& scene, PhysicsWorld& physics);

}  // namespace kv
