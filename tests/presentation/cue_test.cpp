// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "presentation/cue.h"

#include <gtest/gtest.h>

#include "scene/camera.h"
#include "scene/scene_object.h"

namespace kv {
namespace {

struct CueTest : ::testing::Test {
  SceneObject root{"root"};
  std::vector<std::string> errors;
  TCue1 cue{root, [this](const char* e) { errors.push_back(e); }};
  void SetUp() override {
    cue.DrawTime = 3;
    cue.DrawLength = 3;
  }
};

TEST_F(CueTest, DrawEndsOnceAfterDrawAndWaitTimes) {
  EXPECT_TRUE(cue.Advance(0.016));  // idle: nothing happens
  EXPECT_FALSE(cue.IsShown());
  cue.StartHit({1, 2, 3});
  EXPECT_TRUE(cue.IsShown());
  EXPECT_FLOAT_EQ(cue.HitPower(), 0);
  EXPECT_FLOAT_EQ(cue.ModelOffset(), -0.3f);
  double t = 0;
  int ends = 0;
  double endedAt = -1;
  for (int frame = 1; t < 6; ++frame) {
    t += 0.016;
    if (!cue.Advance(0.016)) {
      ++ends;
      endedAt = t;
    }
    if (frame == 94) {
      EXPECT_NEAR(cue.HitPower(), 0.5, 0.01);  // 1.504 s into the draw
    }
  }
  EXPECT_EQ(ends, 1);
  EXPECT_NEAR(endedAt, 4.0, 0.017);
  EXPECT_FLOAT_EQ(cue.HitPower(), 1);
  EXPECT_FLOAT_EQ(cue.ModelOffset(), -2.0f);  // back at rest, still shown
  EXPECT_TRUE(cue.IsShown());
}

TEST_F(CueTest, HidingDuringADrawCancelsIt) {
  cue.StartHit({0, 0, 0});
  cue.Advance(1);
  cue.Show(false);
  EXPECT_FALSE(cue.Moving);
  EXPECT_FALSE(cue.IsShown());
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(cue.Advance(1));
}

TEST_F(CueTest, PlacementPointsHorizontallyAwayFromTheViewer) {
  SceneObject& man = root.AddChild("man");
  man.SetPosition({2, -0.3f, 0});
  Camera cam;
  cam.position = {2, 10, 10};
  cam.target = &man;
  cue.PlaceByCamera(cam);
  EXPECT_EQ(cue.Holder().Position(), man.Position());
  EXPECT_NEAR(cue.Holder().Direction().z, -1, 1e-6);
  EXPECT_NEAR(cue.Holder().Up().y, 1, 1e-6);
  // At rest the model lies 1.96 back along the hit and 0.39 up.
  Vec3 m = cue.Model().Position();
  EXPECT_NEAR(m.z, -1.96, 0.01);
  EXPECT_NEAR(m.y, 0.39, 0.01);
  cue.PlaceByDirection({0, 0, 0}, {-3, 5, 0});
  EXPECT_NEAR(cue.Holder().Direction().x, 1, 1e-6);
}

TEST_F(CueTest, ZeroDrawTimeIsReported) {
  cue.DrawTime = 0;
  EXPECT_FLOAT_EQ(cue.HitPower(), 0.1f);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "Error ! CueHit.");
}

}  // namespace
}  // namespace kv
