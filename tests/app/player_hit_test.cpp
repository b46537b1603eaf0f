// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// A person's hit through the real mouse path on the headless platform.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "game/game_constants.h"
#include "game_fixture.h"
#include "presentation/camera_control.h"
#include "presentation/cue.h"
#include "presentation/floating_messages.h"
#include "presentation/push_button.h"
#include "presentation/tree_fade.h"
#include "scene/picking.h"
#include "util/cp1251.h"

namespace kv {
namespace {

struct PlayerHit : ::testing::Test {
  void TestBody() override {}
  test::StartedGame started;
  Game& game = started.game;
  SceneObject* man = nullptr;
  void SetUp() override {
    game.StartNewMatch();
    started.RunSeconds(3);
    SceneObject& side = (game.HomeSide() == Side::Black) ? game.desk.Black() : game.desk.White();
    man = &side.Child(3);
  }
  void Click(MouseButton b, SceneObject& at, bool release = true) {
    ClickAt(b, at.WorldPosition(), release);
  }
  void ClickAt(MouseButton b, Vec3 at, bool release = true) {
    float x, y;
    ASSERT_TRUE(ProjectToView(game.scene, at, 640, 480, 96, x, y));
    // The cursor gets there first, as a hand moves before it clicks.
    started.platform.InjectEvent(MouseMoveEvent{int(x + 0.5f), int(y + 0.5f)});
    started.RunFrames(1);
    started.platform.InjectEvent(MouseDownEvent{b, int(x + 0.5f), int(y + 0.5f), {}});
    started.RunFrames(1);
    if (release) {
      started.platform.InjectEvent(MouseUpEvent{b, int(x + 0.5f), int(y + 0.5f), {}});
      started.RunFrames(1);
    }
  }
  void Release(MouseButton b) {
    Point c = started.platform.CursorPosition();
    started.platform.InjectEvent(MouseUpEvent{b, c.x, c.y, {}});
    started.RunFrames(1);
  }
  std::string LastMessage() const {
    return game.messages->MessageCount() ? Cp1251ToUtf8(game.messages->Lines().back().text) : "";
  }
  SceneObject& TheirMan() {
    return (game.HomeSide() == Side::Black) ? game.desk.White().Child(3)
                                            : game.desk.Black().Child(3);
  }
};

// The grass beside the desk, on the person's side of it.
constexpr Vec3 kGrassPoint{-16, -1.5f, 16};

TEST_F(PlayerHit, SelectDrawAndStrike) {
  Click(MouseButton::Right, *man);
  EXPECT_EQ(game.scene.camera.target, man);
  EXPECT_EQ(game.state.pickedObject, man);
  EXPECT_TRUE(game.cue->IsShown());
  Click(MouseButton::Left, *man, false);
  EXPECT_EQ(test::TurnOf(game.match), Turn::PersonDrawing);
  started.RunSeconds(1.5);
  Point c = started.platform.CursorPosition();
  started.platform.InjectEvent(MouseUpEvent{MouseButton::Left, c.x, c.y, {}});
  started.RunFrames(1);
  EXPECT_EQ(test::TurnOf(game.match), Turn::MenRolling);
  EXPECT_EQ(game.match.roundHits(), 1);
  EXPECT_EQ(game.state.lastStruckMan, man);
  EXPECT_FALSE(game.cue->IsShown());
  // About half a full draw: 100, or 100 * 1.15 or / 1.15 when perturbed.
  Vec3 v = game.physics.LinearVelocity(*game.physics.BodyOf(*man));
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
    ASSERT_EQ(test::TurnOf(t.game.match), Turn::PersonDrawing);
    t.started.RunSeconds(c.seconds);
    // The meter shows the strength the release strikes with.
    std::optional<DrawReading> shown = t.game.seats.person.Draw();
    ASSERT_TRUE(shown);
    EXPECT_NEAR(shown->strength * 200, c.strength, 2) << c.seconds;  // a frame or so
    EXPECT_NEAR(shown->seconds, c.seconds, 0.05) << c.seconds;
    Point at = t.started.platform.CursorPosition();
    t.started.platform.InjectEvent(MouseUpEvent{MouseButton::Left, at.x, at.y, {}});
    t.started.RunFrames(1);
    float v = Length(t.game.physics.LinearVelocity(*t.game.physics.BodyOf(*t.man)));
    // One hit in sixteen is made 15% stronger or weaker; friction takes a little.
    EXPECT_GT(v, c.strength / 1.15f - 1) << c.seconds;
    EXPECT_LT(v, c.strength * 1.15f + 1) << c.seconds;
  }
}

TEST_F(PlayerHit, PauseHoldsTheDrawAndARightClickRetargetsIt) {
  Click(MouseButton::Right, *man);
  Click(MouseButton::Left, *man, false);
  started.RunSeconds(0.5);
  game.state.paused = true;
  Point at = started.platform.CursorPosition();
  started.platform.InjectEvent(MouseUpEvent{MouseButton::Left, at.x, at.y, {}});
  started.RunSeconds(2);
  EXPECT_EQ(test::TurnOf(game.match), Turn::PersonDrawing);  // released while paused: nothing
  EXPECT_NEAR(game.match.DrawnFraction(), 0.5 / 3, 0.02);    // and the draw stood still
  game.state.paused = false;
  // A right click on another man changes the target; the release strikes him.
  SceneObject& other = *man->Parent()->Children()[5];
  Click(MouseButton::Right, other);
  EXPECT_EQ(test::TurnOf(game.match), Turn::MenRolling);  // the right button's release struck
  EXPECT_EQ(game.state.lastStruckMan, &other);
}

TEST_F(PlayerHit, RefusedPressesSayWhy) {
  const std::string notChosen = "Выбор шашки: правая кнопка";
  // Not chosen first: no draw, and the person is told how to choose.
  Click(MouseButton::Left, *man);
  EXPECT_EQ(test::TurnOf(game.match), Turn::PersonToStrike);
  EXPECT_EQ(LastMessage(), notChosen);
  // Pressed again at once: told once.
  int shown = game.messages->MessageCount();
  Click(MouseButton::Left, *man);
  EXPECT_EQ(game.messages->MessageCount(), shown);
  // The computer's man: chosen, but no cue and no draw.
  SceneObject& theirs = TheirMan();
  Click(MouseButton::Right, theirs);
  EXPECT_EQ(game.scene.camera.target, &theirs);
  EXPECT_FALSE(game.cue->IsShown());
  Click(MouseButton::Left, theirs);
  EXPECT_EQ(test::TurnOf(game.match), Turn::PersonToStrike);
  EXPECT_EQ(LastMessage(), "Это шашка компьютера");
  // Paused: the chosen man is not drawn on.
  Click(MouseButton::Right, *man);
  game.state.paused = true;
  Click(MouseButton::Left, *man);
  EXPECT_EQ(test::TurnOf(game.match), Turn::PersonToStrike);
  EXPECT_FALSE(game.match.Drawing());
  EXPECT_EQ(LastMessage(), "Пауза: нажмите Pause");
  game.state.paused = false;
  Click(MouseButton::Left, *man, false);
  EXPECT_EQ(test::TurnOf(game.match), Turn::PersonDrawing);
}

// The men's rest is judged from their bodies as the press comes, not from
// where they stood when someone last looked, which may be long before: men
// that crept on after the last look, or were set up afresh for a new match,
// are at rest, and the first press on the chosen man draws.
TEST(PlayerHitAtRest, TheFirstPressDrawsOnceTheMenRest) {
  struct Case {
    const char* what;
    std::function<void(PlayerHit&)> since;  // what happened since the last look at the men
  };
  const Case cases[] = {
      {"a man crept on",
       [](PlayerHit& t) {
         Side own = t.game.HomeSide();
         SceneObject& crept = t.game.desk.Men(own).Child(6);
         Vec3 towardsTheMiddle{0, 0, crept.Position().z > 0 ? -1.5f : 1.5f};
         t.game.desk.PlaceMan(own, 6, crept.Position() + towardsTheMiddle, crept.Direction(),
                              crept.Up());
         t.started.RunSeconds(2);  // and came to rest there
       }},
      {"a new match set the men up",
       [](PlayerHit& t) {
         Side own = t.game.HomeSide();
         for (int i = 0; i < game::kMenPerSide; ++i) {  // scattered by the last match
           SceneObject& m = t.game.desk.Men(own).Child(i);
           t.game.desk.PlaceMan(own, i, m.Position() + Vec3{0, 0, -3}, m.Direction(), m.Up());
         }
         t.started.RunSeconds(3);
         t.game.desk.CountMenMoving();  // the last look, before the new match
         t.game.match.SetOver(true);
         t.game.StartNewMatch();
         t.started.RunSeconds(3);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerHit t;
    t.SetUp();
    t.game.desk.CountMenMoving();
    c.since(t);
    test::SetTurn(t.game.match, Turn::PersonToStrike);
    SceneObject& man = t.game.desk.Men(t.game.HomeSide()).Child(3);  // the new match's side
    t.Click(MouseButton::Right, man);
    t.Click(MouseButton::Left, man, false);
    EXPECT_EQ(test::TurnOf(t.game.match), Turn::PersonDrawing) << t.LastMessage();
  }
}

// A press while a man still moves is refused and says so; once the men have
// come to rest the same press draws.
TEST_F(PlayerHit, APressWhileAManMovesSaysSo) {
  Click(MouseButton::Right, *man);
  SceneObject& other = *man->Parent()->Children()[7];
  game.physics.AddImpulse(*game.physics.BodyOf(other), {0, 0, 1.5f}, other.WorldPosition());
  Click(MouseButton::Left, *man, false);
  EXPECT_EQ(test::TurnOf(game.match), Turn::PersonToStrike);
  EXPECT_EQ(LastMessage(), "Шашки ещё движутся");
  Release(MouseButton::Left);
  started.RunSeconds(5);
  Click(MouseButton::Left, *man, false);
  EXPECT_EQ(test::TurnOf(game.match), Turn::PersonDrawing);
}

// Every press that does nothing says why or what to do instead, and the line
// stays up long enough to be read.
TEST(PlayerHitRefused, EveryRefusedPressSaysWhyAndStaysUp) {
  struct Case {
    const char* what;
    std::function<void(PlayerHit&)> press;
    const char* says;
  };
  auto choose = [](PlayerHit& t) { t.Click(MouseButton::Right, *t.man); };
  const Case cases[] = {
      {"an empty square, a man chosen",
       [&](PlayerHit& t) {
         choose(t);
         t.ClickAt(MouseButton::Left, t.game.places.deskCentre.WorldPosition());
       },
       "Нажмите на выбранную шашку"},
      {"the grass, a man chosen",
       [&](PlayerHit& t) {
         choose(t);
         t.ClickAt(MouseButton::Left, kGrassPoint);
       },
       "Нажмите на выбранную шашку"},
      {"the grass, none chosen", [](PlayerHit& t) { t.ClickAt(MouseButton::Left, kGrassPoint); },
       "Выбор шашки: правая кнопка"},
      {"the men rolling",
       [](PlayerHit& t) {
         SceneObject& struck = *t.man->Parent()->Children()[7];
         t.game.physics.AddImpulse(*t.game.physics.BodyOf(struck), {0, 0, 6}, struck.Position());
         t.game.desk.CountMenMoving();  // as at a stroke: the rules watch him roll from here
         test::SetTurn(t.game.match, Turn::MenRolling);
         t.Click(MouseButton::Left, *t.man);
       },
       "Шашки ещё движутся"},
      {"the computer's turn",
       [](PlayerHit& t) {
         test::SetTurn(t.game.match, Turn::ComputerToStrike);
         t.Click(MouseButton::Left, *t.man);
       },
       "Дождитесь своего хода"},
      {"paused, on the grass",
       [](PlayerHit& t) {
         t.game.state.paused = true;
         t.ClickAt(MouseButton::Left, kGrassPoint);
       },
       "Пауза: нажмите Pause"},
      {"another man chosen by the keys during a draw",
       [&](PlayerHit& t) {
         choose(t);
         t.Click(MouseButton::Left, *t.man, false);
         t.started.platform.InjectEvent(KeyDownEvent{"PageDown", {}});
         t.started.RunFrames(1);
       },
       "Ударьте или нажмите Esc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerHit t;  // a fresh game for each press
    t.SetUp();
    test::SetTurn(t.game.match, Turn::PersonToStrike);
    t.game.messages->ClearMessages();
    c.press(t);
    EXPECT_EQ(t.LastMessage(), c.says);
    // Still there after 2.5 s; a line held as the match's start is gone after 1.
    t.started.RunSeconds(2.5);
    ASSERT_GT(t.game.messages->MessageCount(), 0);
    EXPECT_EQ(Cp1251ToUtf8(t.game.messages->Lines().front().text), c.says);
  }
}

// Seen from beyond the tree, a man on the desk can still be chosen: the tree
// in the way fades and takes no pick, and is whole again once out of the way.
TEST_F(PlayerHit, AManSeenThroughTheTreeCanBeChosen) {
  Camera& cam = game.scene.camera;
  const Vec3 crown = game.places.tree.WorldPosition() + Vec3{0, 8, 0};
  auto lookThroughTheTree = [&] {
    SetCameraTarget(cam, man);
    cam.position = crown + Normalize(crown - man->WorldPosition()) * 15.0f;
  };
  // As older runs had it: the tree takes the press.
  game.features.menu = false;
  lookThroughTheTree();
  started.RunSeconds(0.5);
  float x, y;
  ASSERT_TRUE(ProjectToView(game.scene, man->WorldPosition(), 640, 480, 96, x, y));
  Ray ray = PickRay(game.scene, int(x + 0.5f), int(y + 0.5f), 640, 480, 96);
  ASSERT_EQ(PickObject(game.scene, ray, false).object->tag, game::kTagTree);
  EXPECT_EQ(game.scenery.TreeOpacity(), 1);

  game.features.menu = true;
  started.RunSeconds(0.5);
  EXPECT_FLOAT_EQ(game.scenery.TreeOpacity(), tree_fade::kFaded);
  SetCameraTarget(cam, &game.places.deskCentre);
  lookThroughTheTree();
  Click(MouseButton::Right, *man);
  EXPECT_EQ(cam.target, man);
  EXPECT_TRUE(game.cue->IsShown());

  game.ShowDeskView();  // the tree out of the way
  started.RunSeconds(0.5);
  EXPECT_EQ(game.scenery.TreeOpacity(), 1);
}

// A right drag begun on the grass or the mound's slope looks at the desk: no
// man is chosen, so no cue is left standing; choosing the man again lets him
// be struck.
TEST_F(PlayerHit, ARightDragFromTheGrassTakesTheCueAway) {
  // The mound rises above the grass plate beyond it, on the person's side.
  float z = (game.HomeSide() == Side::Black) ? -30 : 30;
  Vec3 mound{0, -20 + 20.5f * std::sqrt(1 - z * z / (90 * 90)) - 0.1f, z};
  for (Vec3 from : {kGrassPoint, mound}) {
    SCOPED_TRACE(from.z);
    Click(MouseButton::Right, *man);
    ASSERT_TRUE(game.cue->IsShown());
    ClickAt(MouseButton::Right, from, false);
    ASSERT_EQ(Desk::ManOf(game.scene.camera.target), nullptr);
    Point c = started.platform.CursorPosition();
    for (int i = 1; i <= 10; ++i) {
      started.platform.InjectEvent(MouseMoveEvent{c.x + 3 * i, c.y});
      started.RunFrames(1);
    }
    Release(MouseButton::Right);
    EXPECT_FALSE(game.cue->IsShown());
    Click(MouseButton::Left, *man, false);
    EXPECT_EQ(test::TurnOf(game.match), Turn::PersonToStrike);
    EXPECT_EQ(LastMessage(), "Выбор шашки: правая кнопка");
    Release(MouseButton::Left);
    started.RunSeconds(0.5);  // the second drag is no double click
  }
  Click(MouseButton::Right, *man);
  EXPECT_TRUE(game.cue->IsShown());
  Click(MouseButton::Left, *man, false);
  EXPECT_EQ(test::TurnOf(game.match), Turn::PersonDrawing);
}

// Two right clicks on the grass in quick succession bring the desk view back;
// two far apart only look at the grass.
TEST_F(PlayerHit, ADoubleRightClickOnTheGrassViewsTheDesk) {
  Camera& cam = game.scene.camera;
  Click(MouseButton::Right, *man);
  game.scene.camera.position = cam.position + Vec3{4, 6, 0};
  Vec3 moved = cam.position;
  ClickAt(MouseButton::Right, kGrassPoint);
  started.RunSeconds(1);
  ClickAt(MouseButton::Right, kGrassPoint);
  EXPECT_NE(cam.target, &game.places.deskCentre);
  EXPECT_EQ(cam.position.y, moved.y);
  // The release and the second press come two frames apart.
  ClickAt(MouseButton::Right, kGrassPoint);
  EXPECT_EQ(cam.target, &game.places.deskCentre);
  EXPECT_EQ(cam.position.y, 15);
  EXPECT_FALSE(game.cue->IsShown());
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
    ASSERT_EQ(game.desk.IsCountedOnDesk(man->Position()), c.playable);
    ASSERT_FALSE(game.desk.IsManOnDesk(man->Position()));
    game.desk.CountMenMoving();  // the man is placed, not moving
    game.cue->Show(false);
    Click(MouseButton::Right, *man);
    EXPECT_EQ(game.cue->IsShown(), c.playable);
    Click(MouseButton::Left, *man, false);
    EXPECT_EQ(test::TurnOf(game.match), c.playable ? Turn::PersonDrawing : Turn::PersonToStrike);
    test::SetTurn(game.match, Turn::PersonToStrike);
  }
}

TEST_F(PlayerHit, HoldingPastTheDrawDropsIt) {
  Click(MouseButton::Right, *man);
  Click(MouseButton::Left, *man, false);
  started.RunSeconds(4.2);
  EXPECT_EQ(test::TurnOf(game.match), Turn::PersonToStrike);
  EXPECT_EQ(LastMessage(), "Удар отменён: нажмите снова");
  EXPECT_TRUE(game.cue->IsShown());  // the man is still chosen: a new press draws again
  Point c = started.platform.CursorPosition();
  started.platform.InjectEvent(MouseUpEvent{MouseButton::Left, c.x, c.y, {}});
  started.RunFrames(1);
  EXPECT_EQ(test::TurnOf(game.match), Turn::PersonToStrike);
  EXPECT_TRUE(started.platform.Notices().empty());
  Click(MouseButton::Left, *man, false);
  EXPECT_EQ(test::TurnOf(game.match), Turn::PersonDrawing);
}

// The camera follows a struck man while he is over the desk; once a hard hit
// sends him off, the view eases back to the desk's centre without moving the eye.
TEST_F(PlayerHit, TheViewComesBackToTheDeskWhenTheStrikerFliesOff) {
  Click(MouseButton::Right, *man);
  Click(MouseButton::Left, *man, false);
  started.RunSeconds(3);
  Release(MouseButton::Left);
  ASSERT_EQ(test::TurnOf(game.match), Turn::MenRolling);
  Vec3 eye = game.scene.camera.position;
  bool leftTheDesk = false;
  for (int i = 0; i < 6 * 60; ++i) {
    bool over = game.desk.IsManOnDesk(man->Position());
    if (!over) leftTheDesk = true;
    if (!leftTheDesk) ASSERT_EQ(game.scene.camera.target, man) << i;
    started.RunFrames(1);
  }
  ASSERT_TRUE(leftTheDesk);
  EXPECT_FALSE(game.desk.IsManOnDesk(man->Position()));
  EXPECT_EQ(game.scene.camera.target, &game.places.deskCentre);
  EXPECT_EQ(game.scene.camera.position, eye);
  // His turn back: no man chosen, so no cue until one is.
  if (test::TurnOf(game.match) == Turn::PersonToStrike) EXPECT_FALSE(game.cue->IsShown());
}

TEST_F(PlayerHit, TheStartButtonStartsANewMatchEvenDuringTheComputersTurn) {
  test::SetTurn(game.match, Turn::ComputerDrawing);
  game.match.SetLines(5, 1);
  Click(MouseButton::Left, game.scene.Get("StartButtonKnob"));
  // A match under way is given up only when the person says so.
  ASSERT_TRUE(game.menu.IsOpen());
  EXPECT_FALSE(game.startButton->active);
  for (const char* key : {"Up", "Return"}) {
    started.platform.InjectEvent(KeyUpEvent{key, {}});
    started.RunFrames(1);
  }
  EXPECT_TRUE(game.startButton->active);
  EXPECT_EQ(game.match.whiteLine(), 5);
  started.RunSeconds(0.8);
  EXPECT_EQ(game.match.whiteLine(), 1);
  EXPECT_EQ(test::TurnOf(game.match), Turn::PersonToStrike);
  started.RunSeconds(1);
  EXPECT_FALSE(game.startButton->active);
}

}  // namespace
}  // namespace kv
