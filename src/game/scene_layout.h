// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// The scene as the window is laid out before start-up runs: desk, ground,
// walls, planes, light, camera markers, and the physics bodies of the fixed
// objects.
namespace kv {

class Scene;
class PhysicsWorld;

void BuildSceneLayout(Scene& scene);
// The static bodies of the desk and its surroundings, and the hidden bodies
// that stand in the world from start-up on.
void CreateWorldBodies(Scene& scene, PhysicsWorld& physics);

}  // namespace kv
