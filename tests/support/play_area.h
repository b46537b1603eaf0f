// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// The desk in its world with nothing around it: the play area laid out and
// its bodies made, no window, archive or show.
#include "game/desk.h"
#include "game/play_area_layout.h"
#include "physics/world.h"
#include "scene/scene.h"

namespace kv::test {

struct PlayArea {
  Scene scene;
  PhysicsWorld physics;
  Desk desk{Laid(), physics};

 private:
  Scene& Laid() {
    BuildPlayAreaLayout(scene);
    CreateWorldBodies(scene, physics);
    return scene;
  }
};

}  // namespace kv::test
