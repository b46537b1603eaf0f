// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// Numbers of the game's rules and of the desk, named once.

#include "ai/ai_constants.h"

namespace kv::game {

// Desk and board.
inline constexpr float kDeskHalf = ai::kDeskHalf;
inline constexpr float kCountMargin = 0.01f;  // counting widens the square by half of this
inline constexpr float kSquare = 2.2f;        // distance of rows and columns
inline constexpr int kMenPerSide = 8;
inline constexpr float kWhiteStartBase = 0.5f;  // y of a man = base + step * k
inline constexpr float kStartHeightStep = 0.04f;
inline constexpr float kMovingThresholdSq = 0.0025f;  // a move of more than 0.05
// A man slower than this (units or radians a second) counts as still.
inline constexpr float kRestSpeed = 0.05f;

// The man.
inline constexpr float kManDiscRadius = 0.5f;
inline constexpr float kManHeight = 0.4f;
inline constexpr int kManSlices = 32;
inline constexpr float kRimRadius = 0.5f;  // major and minor radius of the rim
inline constexpr float kRimFlatten = 0.4f;
inline constexpr int kRimSides = 24;
inline constexpr int kRimRings = 48;
inline constexpr float kManBodyRadius = 1.0f;
inline constexpr float kManMass = 1.0f;
inline constexpr float kManTiltDirection[3] = {0, 0.1f, 0.9f};

// Tags read by picking.
inline constexpr int kTagRim = 77;
inline constexpr int kTagManBody = 78;
inline constexpr int kTagTreeButton = 101;
inline constexpr int kTagStartButton = 102;
inline constexpr int kTagMound = 103;
inline constexpr int kTagTree = 104;
inline constexpr int kTagMoon = 105;

// The ocean's surface, far below the island.
inline constexpr float kOceanHeight = -16.5f;

// The camera's place before any intro or match.
inline constexpr float kCameraStart[3] = {0, 15, 38};

// Frame and turn loop.
inline constexpr double kTimerInterval = 1.0;  // seconds between turn-controller ticks
inline constexpr double kMovementWatchPeriod = 0.5;
inline constexpr double kDefaultFrameTime = 1.0 / 60;

}  // namespace kv::game
