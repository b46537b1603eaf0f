// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "game/desk.h"

#include <gtest/gtest.h>

#include "physics/world.h"
#include "scene/scene.h"
#include "support/play_area.h"

namespace kv {
namespace {

// The desk on its own: the play area laid out, no window or archive.
struct DeskTest : ::testing::Test, test::PlayArea {
  void SetUp() override { desk.SetUpMen(1, 1); }
  SceneObject& BlackMan(int i) { return desk.Black().Child(i); }
};

TEST_F(DeskTest, OnDeskAndCountingUseDifferentBounds) {
  struct Case {
    Vec3 pos;
    bool onDesk;
    bool counted;
  };
  const Case cases[] = {
      {{0, 5, 0}, true, true},             // height is not looked at
      {{11, -0.3f, -11}, true, true},      // the corner itself
      {{11.003f, -0.3f, 0}, false, true},  // between the two bounds
      {{0, -0.3f, -11.004f}, false, true},
      {{-11.006f, -0.3f, 0}, false, false},
      {{0, -1.3f, 20}, false, false},
  };
  for (const Case& c : cases) {
    BlackMan(0).SetPosition(c.pos);
    EXPECT_EQ(desk.IsManOnDesk(c.pos), c.onDesk) << c.pos.x << "," << c.pos.z;
    EXPECT_EQ(desk.CountBlackOnDesk(), c.counted ? 8 : 7) << c.pos.x << "," << c.pos.z;
    EXPECT_EQ(desk.CountWhiteOnDesk(), 8);
  }
}

TEST_F(DeskTest, MovingCountsDriftSinceThePreviousCall) {
  // The first call only learns where the men are.
  BlackMan(0).SetPosition({5, 5, 5});
  EXPECT_EQ(desk.CountMenMoving(), 0);
  Vec3 p = BlackMan(0).Position();
  BlackMan(0).SetPosition(p + Vec3{0.04f, 0, 0});
  EXPECT_EQ(desk.CountMenMoving(), 0);
  BlackMan(0).SetPosition(BlackMan(0).Position() + Vec3{0, 0.06f, 0});
  desk.White().Child(3).SetPosition(desk.White().Child(3).Position() + Vec3{0, 0, -1});
  EXPECT_EQ(desk.CountMenMoving(), 2);
  EXPECT_EQ(desk.CountMenMoving(), 0);
}

TEST_F(DeskTest, MenStartOnTheirLinesTiltedAndStaggered) {
  for (int i = 0; i < 8; ++i) {
    Vec3 w = desk.White().Child(i).Position(), b = BlackMan(i).Position();
    EXPECT_FLOAT_EQ(w.x, (i + 1 - 4.5f) * 2.2f);
    EXPECT_FLOAT_EQ(w.z, 7.7f);
    EXPECT_FLOAT_EQ(b.z, -7.7f);
    EXPECT_NEAR(w.y, (16 - (i + 1)) * 0.04f + 0.5f, 1e-6);
    EXPECT_NEAR(b.y, (i + 1) * 0.04f + 0.5f, 1e-6);
  }
  // Tilted by atan(0.1 / 0.9) about x, the top towards -z.
  Vec3 up = BlackMan(0).Up();
  EXPECT_NEAR(std::acos(up.y) * 180 / M_PI, 6.34, 0.01);
  EXPECT_LT(up.z, 0);
  // Tags tell the body from the rim.
  EXPECT_EQ(BlackMan(0).tag, 78);
  EXPECT_EQ(BlackMan(0).Child(0).tag, 77);
  EXPECT_EQ(Desk::ManOf(&BlackMan(0).Child(0)), &BlackMan(0));
}

TEST_F(DeskTest, SettingUpAgainMovesMenButKeepsOrientation) {
  SceneObject& m = desk.White().Child(0);
  m.SetOrientation({0, -1, 0}, {0, 0, 1});  // as if it landed upside down
  desk.SetUpMen(7, 1);
  EXPECT_FLOAT_EQ(m.Position().z, -5.5f);
  EXPECT_FLOAT_EQ(BlackMan(0).Position().z, -7.7f);
  EXPECT_NEAR(m.Direction().y, -1, 1e-6);
  EXPECT_EQ(desk.White().ChildCount(), 8u);  // reused, not created again
}

}  // namespace
}  // namespace kv
