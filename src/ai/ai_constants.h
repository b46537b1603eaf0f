// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// Numbers of the computer's hit search, named once.
#include <array>

namespace kv::ai {

inline constexpr int kNoHit = -1;          // no candidate chosen
inline constexpr float kDeskHalf = 11.0f;  // the desk square is [-11, 11] in x and z

// Geometry of a candidate.
inline constexpr float kFarDistance = 100.0f;  // from the striker to farPoint, well past any edge
inline constexpr float kCrossingTolerance = 0.0001f;  // line and edge this close count as crossing
inline constexpr float kObstacleReachSq = 4.0f;       // a man nearer than 2 to a path is in the way
inline constexpr float kAimOffset = 0.2f;             // from the target's centre to AimPoint
// Below this |u|^2 |v|^2 - (u.v)^2 two segments are treated as parallel.
inline constexpr double kParallelThreshold = 1e-9;

// Choice.
// Targets this near their edge are dropped while others remain.
inline constexpr float kEdgeMargin = 1.0f;
// RoundHitCount up to which the middle strikers are sought, then the next ones out.
inline constexpr int kMiddleOpeningLimit = 3;
inline constexpr int kOuterOpeningLimit = 5;
inline constexpr int kMiddleTries = 301;
inline constexpr int kOuterTries = 201;
inline constexpr std::array<int, 2> kMiddleStrikers{3, 4};
inline constexpr std::array<int, 2> kOuterStrikers{2, 5};

}  // namespace kv::ai

namespace kv::ai {

// Strength of the computer's hit.
inline constexpr float kStrengthBase = 0.16f;
inline constexpr float kDeskSize = 22.0f;
inline constexpr float kDistanceWeight = 0.09f;
inline constexpr float kFarEdgeWeight = 0.12f;
inline constexpr float kNearEdgeWeight = -0.09f;
inline constexpr float kSingleBehindWeight = -0.03f;
inline constexpr float kVeryNearEdgeWeight = -0.06f;
inline constexpr float kFarEdgeLimit = 5.0f;
inline constexpr float kNearEdgeLimit = 1.0f;
inline constexpr float kTotalMin = 0.1f, kTotalMax = 1.0f;
inline constexpr float kFullStrength = 200.0f;
inline constexpr float kComputerFactor = 0.85f;
inline constexpr float kHandicapFactor = 1.5f;
inline constexpr int kHandicapLostLimit = 100;
inline constexpr int kHandicapLineLimit = 4;
inline constexpr int kHandicapSeries = 8;
inline constexpr float kCueOffset =
    1.0f;  // the cue's reference points lie this far behind the striker

// Crowd bonus by the number of men behind the target (index), 5 to 8 alike.
inline constexpr float CrowdBonus(int n) {
  switch (n) {
    case 2: return 0.04f;
    case 3: return 0.07f;
    case 4: return 0.15f;
    case 5:
    case 6:
    case 7:
    case 8: return 0.3f;
    default: return 0;
  }
}

}  // namespace kv::ai
