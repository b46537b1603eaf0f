// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// The part of the scene the rules play on: the desk, the grass and the mound
// the men fall on, the walls that keep them in, the men's groups, the light
// and the camera's markers, and the physics bodies of the fixed objects. The
// island's scenery is laid out by the show (presentation/scenery_layout.h).
namespace kv {

class Scene;
class SceneObject;
class PhysicsWorld;

void BuildPlayAreaLayout(Scene& scene);

// The play area's objects the game reaches by their role, looked up once
// after the layout.
struct PlayAreaParts {
  explicit PlayAreaParts(Scene& scene);
  SceneObject& deskTop;    // the desk's top plate, which the men's shadows fall on
  SceneObject& deskPlain;  // the desk's top without shadows, shown in its place
  SceneObject& grass;      // the shadowed grass plate
  SceneObject& ground;     // the plain grass plate under it: what sounds from the ground
  SceneObject& mound;
  SceneObject& whiteMen;
  SceneObject& blackMen;
  SceneObject& deskCentre;  // the marker the camera looks at in the desk view
  SceneObject& fastTarget;  // the marker the camera's target eases towards
};

// The static bodies of the desk and its surroundings, and the hidden bodies
// that stand in the world from start-up on.
void CreateWorldBodies(Scene& scene, PhysicsWorld& physics);

}  // namespace kv
