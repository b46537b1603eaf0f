// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// The state every rule of the game reads and writes.
#include <cstdint>

namespace kv {

class SceneObject;

struct GameState {
  // 0 the human may strike (also idle), 1 the human draws the cue, 2 men
  // rolling after a hit, 3 the computer's cue draws, 4 the computer is to strike.
  uint8_t TurnState = 0;
  bool HumanIsBlack = true;
  int WhiteLine = 1;
  int BlackLine = 1;
  int AIWhiteLastCount = 8;
  int AIBlackLastCount = 8;
  int WhiteMansAllCount = 0;
  int BlackMansAllCount = 0;
  bool MatchOver = true;
  bool HumanToMove = true;
  int AIHitSeries = 0;
  int RoundHitCount = 0;
  bool GamePaused = false;
  bool NoOcean = false;
  SceneObject* LastStruckMan = nullptr;
  SceneObject* PickedObject = nullptr;
  bool HandicapNotice = false;
  bool IslandNoticeArmed = true;
  // The developer panel's "for black": the computer plays black.
  bool CheckBox1 = false;
};

}  // namespace kv
