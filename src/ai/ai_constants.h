#pragma once
// Numbers of the computer's hit search, named once.
#include <array>

namespace kv::ai {

inline constexpr int kNoHit = -1;  // no candidate chosen

// Geometry of a candidate.
inline constexpr float kFarDistance = 100.0f;  // from the striker to FarPoint, well past any bort
inline constexpr float kCrossingTolerance = 0.0001f;  // line and bort this close count as crossing
inline constexpr float kObstacleReachSq = 4.0f;       // a man nearer than 2 to a path is in the way
inline constexpr float kAimOffset = 0.2f;             // from the target's centre to AimPoint
// Below this |u|^2 |v|^2 - (u.v)^2 two segments are treated as parallel.
inline constexpr double kParallelThreshold = 1e-9;

// Choice.
// Targets this near their bort are dropped while others remain.
inline constexpr float kBortMargin = 1.0f;
// RoundHitCount up to which the middle strikers are sought, then the next ones out.
inline constexpr int kMiddleOpeningLimit = 3;
inline constexpr int kOuterOpeningLimit = 5;
inline constexpr int kMiddleTries = 301;
inline constexpr int kOuterTries = 201;
inline constexpr std::array<int, 2> kMiddleStrikers{3, 4};
inline constexpr std::array<int, 2> kOuterStrikers{2, 5};

}  // namespace kv::ai
