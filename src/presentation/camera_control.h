// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// The camera revolves around its target: orbiting by drag, zooming by the
// wheel, and the intro's fly-in and slow orbit. Also the aiming rules, since
// the player aims a hit by orbiting around the chosen man.
#include "util/vec.h"

namespace kv {

class Camera;
class SceneObject;

namespace camera {
inline constexpr float kDragGain = 0.3f;  // degrees per pixel
inline constexpr float kElevationGuard = -0.15f;
inline constexpr float kPitchMin = 0.025f;
inline constexpr int kWheelNotch = 120;
inline constexpr float kZoomRatio = 1.05f;
inline constexpr float kZoomInLimit = 1.8f, kZoomOutLimit = 192;
inline constexpr float kGroundGuard = 0, kGroundLift = 0.3f;
inline constexpr float kFlightSpeed = 100;
inline constexpr float kFlightDtMin = 0.0001f, kFlightDtMax = 0.02f;
inline constexpr float kIntroHeightCap = 100;
inline constexpr Vec3 kIntroTopPoint{0, 1000, 0};
inline constexpr Vec3 kIntroViewPoint{0, 85, -185};
// A target let go eases back: about 95% of the way in a second.
inline constexpr float kTargetEaseRate = 3;
inline constexpr float kTargetArrived = 0.05f;
}  // namespace camera

// Revolves the camera about its target by degrees; positive pitch lowers it
// towards the horizon, positive turn goes counter-clockwise seen from above.
void OrbitCamera(Camera& cam, float pitchDelta, float turnDelta);
void ScaleCameraDistance(Camera& cam, float ratio);
float DistanceToTarget(const Camera& cam);  // 1 without a target
Vec3 DirectionToTarget(const Camera& cam);  // unit, camera to target
void SetCameraTarget(Camera& cam, SceneObject* target);

// One frame of dragging from the previous cursor position to the current one
// (screen pixels, y down).
void DragOrbit(Camera& cam, int prevX, int prevY, int x, int y);
// The wheel turned by delta (120 a notch, positive away from the player).
void WheelZoom(Camera& cam, int delta);
// One frame of the fly-in; true when it has arrived (mode 1 → 2).
bool IntroFlyStep(Camera& cam, double dt);

// One frame of a marker easing towards goal; true once it is there.
bool EaseMarker(SceneObject& marker, Vec3 goal, double dt);
// The desk from the near end of the person's side, looking at its centre:
// where a match starts.
void ViewDesk(Camera& cam, SceneObject& deskCentre, bool fromBlackSide);

}  // namespace kv
