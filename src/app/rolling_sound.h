// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// The sound of men set rolling: while a hit rolls, a look at the desk every
// watch period, and a knock from the man last struck each time more men move
// than at the last look.

namespace kv {

class Game;

class RollingSound {
 public:
  void Listen(Game& game, double sceneTime);

 private:
  double nextLook_ = 0;
  int lastMoving_ = 0;
};

}  // namespace kv
