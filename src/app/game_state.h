// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// What the game keeps beside the match's rules: the pause, the scenery the
// machine allows, and what the person and the view have chosen.
namespace kv {

class SceneObject;

struct GameState {
  bool paused = false;
  bool menuOpen = false;    // the match waits under it, unless played over the network
  bool statusShown = true;  // the status line in the corner (F9)
  bool noOcean = false;
  SceneObject* lastStruckMan = nullptr;
  SceneObject* pickedObject = nullptr;
};

}  // namespace kv
