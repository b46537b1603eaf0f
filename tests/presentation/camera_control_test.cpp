// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "presentation/camera_control.h"

#include <gtest/gtest.h>

#include "scene/camera.h"
#include "scene/scene_object.h"

namespace kv {
namespace {

struct CameraTest : ::testing::Test {
  SceneObject target{"DeskCentre"};
  Camera cam;
  void SetUp() override { cam.target = &target; }
  void At(Vec3 p) { cam.position = p; }
};

TEST_F(CameraTest, OrbitKeepsDistanceAndTurnsCounterClockwise) {
  At({0, 0, 10});
  OrbitCamera(cam, 0, 90);  // from +z towards +x
  EXPECT_NEAR(cam.position.x, 10, 1e-4);
  EXPECT_NEAR(cam.position.z, 0, 1e-4);
  OrbitCamera(cam, -30, 0);  // negative pitch raises the camera
  EXPECT_GT(cam.position.y, 4.9f);
  EXPECT_NEAR(Length(cam.position), 10, 1e-4);
  cam.target = nullptr;
  Vec3 before = cam.position;
  OrbitCamera(cam, 10, 10);
  EXPECT_EQ(cam.position, before);
  EXPECT_FLOAT_EQ(DistanceToTarget(cam), 1);
}

TEST_F(CameraTest, StraightAboveUsesXAsTheRightAxisAndClampsPitch) {
  At({0, 1000, 0});
  OrbitCamera(cam, 0, 0.016f);
  EXPECT_TRUE(IsFinite(cam.position));
  EXPECT_NEAR(std::acos(cam.position.y / 1000), 0.025, 1e-4);
}

TEST_F(CameraTest, FlightStepAndStopDistance) {
  struct Case {
    double dt;
    float step;
  };
  for (Case c : {Case{0.1, 2.0f}, Case{0.016, 1.6f}}) {
    At({0, 85, -185 + 50});
    cam.target = nullptr;  // no orbit, just the flight
    Vec3 before = cam.position;
    EXPECT_FALSE(IntroFlyStep(cam, c.dt));
    EXPECT_NEAR(Distance(before, cam.position), c.step, 1e-3);
    At({0, 85, -185 + c.step * c.step * 0.99f});
    EXPECT_TRUE(IntroFlyStep(cam, c.dt));
  }
}

TEST_F(CameraTest, WheelLimitsAndGroundGuard) {
  At({0, 0, 191});
  WheelZoom(cam, 120);
  EXPECT_NEAR(DistanceToTarget(cam), 200.55f, 1e-2);
  WheelZoom(cam, 120);
  EXPECT_NEAR(DistanceToTarget(cam), 200.55f, 1e-2);
  At({0, 0, 1.85f});
  WheelZoom(cam, -120);
  EXPECT_NEAR(DistanceToTarget(cam), 1.762f, 1e-3);
  WheelZoom(cam, -120);
  EXPECT_NEAR(DistanceToTarget(cam), 1.762f, 1e-3);
  At({0, -2, 10});
  WheelZoom(cam, 120);
  EXPECT_NEAR(cam.position.y, 0.3f * 1.05f, 1e-4);
}

// One turn of many notches ends where the same notches one by one end: each
// is taken while its limit is not yet passed, and nothing overflows.
TEST_F(CameraTest, ATurnOfManyNotchesStopsAtTheLimitsAsNotchByNotch) {
  struct Case {
    float from;
    int notches;
  };
  for (Case c : {Case{10, 50}, Case{10, -200}, Case{10, 17895697}, Case{191, 3}, Case{1.85f, -3},
                 Case{10, 5}, Case{10, -5}, Case{500, -120}}) {
    At({0, 0, c.from});
    WheelZoom(cam, c.notches * camera::kWheelNotch);
    Vec3 once = cam.position;
    At({0, 0, c.from});
    for (int i = 0; i < std::min(std::abs(c.notches), 1000); ++i)
      WheelZoom(cam, c.notches > 0 ? camera::kWheelNotch : -camera::kWheelNotch);
    EXPECT_TRUE(IsFinite(once)) << c.from << " " << c.notches;
    EXPECT_NEAR(Length(once), Length(cam.position), Length(cam.position) * 1e-4)
        << c.from << " " << c.notches;
    EXPECT_GE(Length(once), 1.8f / 1.05f * 0.999f);
    EXPECT_LE(Length(once), std::max(c.from, 192 * 1.05f * 1.001f));
  }
}

TEST_F(CameraTest, DragGainAndElevationGuard) {
  struct Case {
    float distance, degreesPerPixel;
  };
  for (Case c : {Case{0.5f, 0.03f}, Case{5, 0.15f}, Case{20, 0.3f}}) {
    At({0, 0, c.distance});
    DragOrbit(cam, 100, 100, 90, 100);  // 10 px left: a turn only
    float turned = std::atan2(cam.position.x, cam.position.z) * 180 / M_PI;
    EXPECT_NEAR(turned, 10 * c.degreesPerPixel, 1e-3) << c.distance;
  }
  // At the guard, moving the cursor up is undone; the sideways part stays.
  At({0, 1, 20});
  DragOrbit(cam, 100, 100, 90, 80);
  EXPECT_NEAR(cam.position.y, 1, 1e-3);
  EXPECT_GT(cam.position.x, 0);
}

}  // namespace
}  // namespace kv
