// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "presentation/camera_control.h"

#include <algorithm>
#include <cmath>

#include "game/game_constants.h"
#include "scene/camera.h"
#include "scene/scene_object.h"
#include "util/math_util.h"

namespace kv {

using namespace camera;

namespace {
constexpr float kPi = static_cast<float>(M_PI);
float Radians(float deg) { return deg * kPi / 180; }
}  // namespace

float DistanceToTarget(const Camera& cam) {
  return cam.target ? Distance(cam.position, cam.target->WorldPosition()) : 1;
}

Vec3 DirectionToTarget(const Camera& cam) {
  if (!cam.target) return {0, 0, -1};
  return Normalize(cam.target->WorldPosition() - cam.position);
}

void SetCameraTarget(Camera& cam, SceneObject* target) { cam.target = target; }

void OrbitCamera(Camera& cam, float pitchDelta, float turnDelta) {
  if (!cam.target) return;
  const Vec3 up{0, 1, 0};
  Vec3 t = cam.target->WorldPosition();
  Vec3 v = cam.position - t;
  float dist = Length(v);
  if (dist == 0) return;
  Vec3 n = v / dist;
  Vec3 r = Cross(up, n);
  r = Length(r) < 0.001f ? Vec3{1, 0, 0} : Normalize(r);
  float pitch = std::acos(std::clamp(Dot(up, n), -1.0f, 1.0f));
  pitch = ClampFloat(pitch + Radians(pitchDelta), kPitchMin, kPi - kPitchMin);
  Vec3 w = RotateAbout(up, r, pitch);
  w = RotateAbout(w, up, Radians(turnDelta));
  cam.position = t + w * dist;
}

void ScaleCameraDistance(Camera& cam, float ratio) {
  if (!cam.target) return;
  Vec3 t = cam.target->WorldPosition();
  cam.position = t + (cam.position - t) * ratio;
}

void DragOrbit(Camera& cam, int prevX, int prevY, int x, int y) {
  float s = ClampFloat(std::fabs(DistanceToTarget(cam)) / 10, 0.1f, 1.0f);
  float up = static_cast<float>(prevY - y) * kDragGain;
  OrbitCamera(cam, up * s, static_cast<float>(prevX - x) * kDragGain * s);
  // Too low to look down on the desk: a drag upwards keeps its turn only.
  if (DirectionToTarget(cam).y > kElevationGuard && up > 0) OrbitCamera(cam, -up * s, 0);
}

namespace {

// Each notch is taken while the distance is not yet past the limit it goes
// towards, so one notch may overshoot the limit, as it always has. Returns
// the notches a turn of `notches` takes from distance d (fewer near a limit).
float NotchesWithinLimits(float d, float notches) {
  const bool out = notches > 0;
  const double limit = out ? kZoomOutLimit : kZoomInLimit;
  const double ratio = out ? kZoomRatio : 1 / static_cast<double>(kZoomRatio);
  double dist = d, left = std::fabs(notches), taken = 0;
  // From any finite distance a limit is passed within a few thousand notches.
  while (left > 0 && (out ? dist <= limit : dist >= limit)) {
    const double step = std::min(1.0, left);
    dist *= std::pow(ratio, step);
    taken += step;
    left -= step;
  }
  return static_cast<float>(out ? taken : -taken);
}

}  // namespace

void WheelZoom(Camera& cam, int delta) {
  float d = DistanceToTarget(cam);
  if ((delta < 0 && d < kZoomInLimit) || (delta > 0 && d > kZoomOutLimit)) return;
  if (cam.position.y < kGroundGuard) cam.position.y = kGroundLift;
  // Scaling moves nothing at the target itself, and nothing sensible from afar.
  if (d == 0 || !std::isfinite(d)) return;
  // A turn of many notches goes no farther than the same notches one by one;
  // a turn within the limits scales in one step, as recordings expect.
  ScaleCameraDistance(
      cam, std::pow(kZoomRatio, NotchesWithinLimits(d, static_cast<float>(delta) / kWheelNotch)));
}

bool IntroFlyStep(Camera& cam, double dt) {
  OrbitCamera(cam, 0, static_cast<float>(dt));
  float e = ClampFloat(static_cast<float>(dt), kFlightDtMin, kFlightDtMax);
  float step = kFlightSpeed * e;
  // The flight stops once the goal is within the square of a step.
  if (step * step > Distance(cam.position, kIntroViewPoint)) return true;
  cam.position = MoveTowards(cam.position, kIntroViewPoint, step);
  return false;
}

bool EaseMarker(SceneObject& marker, Vec3 goal, double dt) {
  Vec3 p = marker.Position();
  float share = 1 - std::exp(-kTargetEaseRate * static_cast<float>(std::max(dt, 0.0)));
  p += (goal - p) * share;
  bool there = Distance(p, goal) < kTargetArrived;
  marker.SetPosition(there ? goal : p);
  return there;
}

void ViewDesk(Camera& cam, SceneObject& deskCentre, bool fromBlackSide) {
  const float* eye = game::kCameraStart;
  cam.position = {eye[0], eye[1], fromBlackSide ? -std::fabs(eye[2]) : std::fabs(eye[2])};
  cam.target = &deskCentre;
}

}  // namespace kv
