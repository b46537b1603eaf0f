// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// A person's hit through the real mouse path on the headless platform.
#include <gtest/gtest.h>

#include "game_fixture.h"
#include "scene/picking.h"

namespace kv {
namespace {

struct PlayerHit : ::testing::Test {
  void TestBody() override {}
  test::StartedGame game;
  Game& form = game.form;
  SceneObject* man = nullptr;
  void SetUp() override {
    form.StartNewMatch();
    game.RunSeconds(3);
    SceneObject& side = form.match.personIsBlack() ? form.desk.Black() : form.desk.White();
    man = &side.Child(3);
  }
  void Click(MouseButton b, SceneObject& at, bool release = true) {
    float x, y;
    ASSERT_TRUE(ProjectToView(form.scene, at.WorldPosition(), 640, 480, 96, x, y));
    // The cursor gets there first, as a hand moves before it clicks.
    game.platform.InjectEvent(MouseMoveEvent{int(x + 0.5f), int(y + 0.5f)});
    game.RunFrames(1);
    game.platform.InjectEvent(MouseDownEvent{b, int(x + 0.5f), int(y + 0.5f), {}});
    game.RunFrames(1);
    if (release) {
      game.platform.InjectEvent(MouseUpEvent{b, int(x + 0.5f), int(y + 0.5f), {}});
      game.RunFrames(1);
    }
  }
};

TEST_F(PlayerHit, SelectDrawAndStrike) {
  Click(MouseButton::Right, *man);
  EXPECT_EQ(form.scene.camera.target, man);
  EXPECT_EQ(form.state.PickedObject, man);
  EXPECT_TRUE(form.cue->IsShown());
  Click(MouseButton::Left, *man, false);
  EXPECT_EQ(form.match.turn(), Turn::PersonDrawing);
  game.RunSeconds(1.5);
  Point c = game.platform.CursorPosition();
  game.platform.InjectEvent(MouseUpEvent{MouseButton::Left, c.x, c.y, {}});
  game.RunFrames(1);
  EXPECT_EQ(form.match.turn(), Turn::MenRolling);
  EXPECT_EQ(form.match.roundHits(), 1);
  EXPECT_EQ(form.state.LastStruckMan, man);
  EXPECT_FALSE(form.cue->IsShown());
  // About half a full draw: 100, or 100 * 1.15 or / 1.15 when perturbed.
  Vec3 v = form.physics.LinearVelocity(*form.physics.BodyOf(*man));
  EXPECT_GT(Length(v), 75);
  EXPECT_LT(Length(v), 125);
  EXPECT_GT(v.y, 0);  // struck slightly upwards
}

TEST(PlayerHitStrength, FollowsTheHoldTime) {
  struct Case {
    double seconds;
    float strength;
  };
  for (Case c : {Case{0, 20}, Case{1.5, 100}, Case{3.5, 200}}) {
    PlayerHit t;  // a fresh game for each hold
    t.SetUp();
    t.Click(MouseButton::Right, *t.man);
    t.Click(MouseButton::Left, *t.man, false);
    ASSERT_EQ(t.form.match.turn(), Turn::PersonDrawing);
    t.game.RunSeconds(c.seconds);
    Point at = t.game.platform.CursorPosition();
    t.game.platform.InjectEvent(MouseUpEvent{MouseButton::Left, at.x, at.y, {}});
    t.game.RunFrames(1);
    float v = Length(t.form.physics.LinearVelocity(*t.form.physics.BodyOf(*t.man)));
    // One hit in sixteen is made 15% stronger or weaker; friction takes a little.
    EXPECT_GT(v, c.strength / 1.15f - 1) << c.seconds;
    EXPECT_LT(v, c.strength * 1.15f + 1) << c.seconds;
  }
}

TEST_F(PlayerHit, PauseHoldsTheDrawAndARightClickRetargetsIt) {
  Click(MouseButton::Right, *man);
  Click(MouseButton::Left, *man, false);
  game.RunSeconds(0.5);
  form.state.GamePaused = true;
  Point at = game.platform.CursorPosition();
  game.platform.InjectEvent(MouseUpEvent{MouseButton::Left, at.x, at.y, {}});
  game.RunSeconds(2);
  EXPECT_EQ(form.match.turn(), Turn::PersonDrawing);       // released while paused: nothing
  EXPECT_NEAR(form.match.DrawnFraction(), 0.5 / 3, 0.02);  // and the draw stood still
  form.state.GamePaused = false;
  // A right click on another man changes the target; the release strikes him.
  SceneObject& other = *man->Parent()->Children()[5];
  Click(MouseButton::Right, other);
  EXPECT_EQ(form.match.turn(), Turn::MenRolling);  // the right button's release struck
  EXPECT_EQ(form.state.LastStruckMan, &other);
}

TEST_F(PlayerHit, RefusedPresses) {
  // Not selected first: nothing.
  Click(MouseButton::Left, *man);
  EXPECT_EQ(form.match.turn(), Turn::PersonToStrike);
  // The computer's man: selected, but no cue and no draw.
  SceneObject& theirs =
      form.match.personIsBlack() ? form.desk.White().Child(3) : form.desk.Black().Child(3);
  Click(MouseButton::Right, theirs);
  EXPECT_EQ(form.scene.camera.target, &theirs);
  EXPECT_FALSE(form.cue->IsShown());
  Click(MouseButton::Left, theirs);
  EXPECT_EQ(form.match.turn(), Turn::PersonToStrike);
}

// A man just past the edge still counts for his side, so he may be played:
// as his side's last man he is its only move. Further out he may not.
TEST_F(PlayerHit, AManThatStillCountsMayBePlayed) {
  const float edge = 11;  // half the desk top's side
  struct Case {
    float pastEdge;
    bool playable;
  };
  for (Case c : {Case{0.002f, true}, Case{0.5f, false}}) {
    SCOPED_TRACE(c.pastEdge);
    man->SetPosition({-(edge + c.pastEdge), man->Position().y, man->Position().z});
    ASSERT_EQ(form.desk.IsCountedOnDesk(man->Position()), c.playable);
    ASSERT_FALSE(form.desk.IsManOnDesk(man->Position()));
    form.desk.CountMenMoving();  // the man is placed, not moving
    form.cue->Show(false);
    Click(MouseButton::Right, *man);
    EXPECT_EQ(form.cue->IsShown(), c.playable);
    Click(MouseButton::Left, *man, false);
    EXPECT_EQ(form.match.turn(), c.playable ? Turn::PersonDrawing : Turn::PersonToStrike);
    form.match.SetTurn(Turn::PersonToStrike);
  }
}

TEST_F(PlayerHit, HoldingPastTheDrawDropsIt) {
  Click(MouseButton::Right, *man);
  Click(MouseButton::Left, *man, false);
  game.RunSeconds(4.2);
  EXPECT_EQ(form.match.turn(), Turn::PersonToStrike);
  Point c = game.platform.CursorPosition();
  game.platform.InjectEvent(MouseUpEvent{MouseButton::Left, c.x, c.y, {}});
  game.RunFrames(1);
  EXPECT_EQ(form.match.turn(), Turn::PersonToStrike);
  EXPECT_TRUE(game.platform.Notices().empty());
}

TEST_F(PlayerHit, TheStartButtonStartsANewMatchEvenDuringTheComputersTurn) {
  form.match.SetTurn(Turn::ComputerDrawing);
  form.match.SetLines(5, 1);
  Click(MouseButton::Left, form.scene.Get("CylStartButton"));
  EXPECT_TRUE(form.startButton->Active);
  EXPECT_EQ(form.match.whiteLine(), 5);
  game.RunSeconds(0.8);
  EXPECT_EQ(form.match.whiteLine(), 1);
  EXPECT_EQ(form.match.turn(), Turn::PersonToStrike);
  game.RunSeconds(1);
  EXPECT_FALSE(form.startButton->Active);
}

}  // namespace
}  // namespace kv
