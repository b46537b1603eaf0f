// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "presentation/cue.h"

#include <gtest/gtest.h>

#include "scene/camera.h"
#include "scene/scene_object.h"

namespace kv {
namespace {

// Checks where a cue stands and how far its model is drawn back. Each test gets a new cue on a
// bare root, which is declared first because the cue is built on it. One test follows a draw from
// start to end, the other aims the cue from a camera and then from a direction.
struct CueTest : ::testing::Test {
  SceneObject root{"root"};
  Cue cue{root};
};

TEST_F(CueTest, DrawnBackAsFarAsTheDrawHasCome) {
  EXPECT_FALSE(cue.IsShown());
  cue.BeginDraw({1, 2, 3});
  EXPECT_TRUE(cue.IsShown());
  EXPECT_EQ(cue.Holder().Position(), (Vec3{1, 2, 3}));
  EXPECT_FLOAT_EQ(cue.ModelOffset(), -0.3f);
  cue.ShowDraw(0.5f);
  // Halfway through a draw of 3 units: -0.3 - 3 * 0.5 = -1.8.
  EXPECT_FLOAT_EQ(cue.ModelOffset(), -1.8f);
  cue.ShowDraw(1);
  EXPECT_FLOAT_EQ(cue.ModelOffset(), -3.3f);
  cue.EndDraw();
  EXPECT_FLOAT_EQ(cue.ModelOffset(), -2.0f);  // back at rest, still shown
  EXPECT_TRUE(cue.IsShown());
  cue.Show(false);
  EXPECT_FALSE(cue.IsShown());
}

TEST_F(CueTest, PlacementPointsHorizontallyAwayFromTheViewer) {
  SceneObject& man = root.AddChild("man");
  man.SetPosition({2, -0.3f, 0});
  Camera cam;
  cam.position = {2, 10, 10};
  cam.target = &man;
  cue.PlaceByCamera(cam);
  EXPECT_EQ(cue.Holder().Position(), man.Position());
  // Camera to man is (0, -10.3, -10); without its height that points along -z.
  EXPECT_NEAR(cue.Holder().Direction().z, -1, 1e-6);
  EXPECT_NEAR(cue.Holder().Up().y, 1, 1e-6);
  // At rest the model lies 1.96 back along the hit and 0.39 up.
  Vec3 m = cue.Model().Position();
  // In the holder's own frame, where back is -z; the two offsets make up the rest distance of
  // about 2.
  EXPECT_NEAR(m.z, -1.96, 0.01);
  EXPECT_NEAR(m.y, 0.39, 0.01);
  // (-3, 5, 0) loses its height and is reversed, which gives (1, 0, 0).
  cue.PlaceByDirection({0, 0, 0}, {-3, 5, 0});
  EXPECT_NEAR(cue.Holder().Direction().x, 1, 1e-6);
}

}  // namespace
}  // namespace kv
