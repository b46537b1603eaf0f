// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The player's hit: select a man with the right button, aim by orbiting the
// camera, draw the cue with the left button, strike on release.
#include "app/game.h"
#include "game/game_constants.h"
#include "game/stroke_rule.h"
#include "presentation/camera_control.h"
#include "presentation/cue.h"
#include "presentation/floating_messages.h"
#include "presentation/match_show.h"
#include "presentation/push_button.h"
#include "scene/picking.h"
#include "util/math_util.h"
#include "util/translate.h"

namespace kv {

namespace {
constexpr double kDoubleClickGap = 0.4;  // seconds between the two presses of a double click
// Why a left press strikes nothing.
constexpr const char* kPausedText = MarkText("Paused: press Pause");
constexpr const char* kTheirManText = MarkText("That man is the computer's");
constexpr const char* kNotChosenText = MarkText("Choose a man: right button");
constexpr const char* kRedToPlayText = MarkText("Red to play");
constexpr const char* kWhiteToPlayText = MarkText("White to play");
}  // namespace

bool Game::IsHumanMan(const SceneObject* man) const {
  // Over the network: this machine's own side, on its own turn. Two people
  // at one machine: the man of the side to play, whoever sits at the mouse.
  if (OverNetwork() && match.toMove() != HomeSide()) return false;
  Side own = opponent_->TakesLocalInput() ? match.toMove() : HomeSide();
  return man && man->Parent() == &desk.Men(own);
}

SceneObject* Game::PickAt(int x, int y, SceneObject* lookThrough) {
  Ray ray =
      PickRay(scene, x, y, platform.ViewWidth(), platform.ViewHeight(), platform.DotsPerInch());
  bool wasVisible = lookThrough && lookThrough->visible;
  if (lookThrough) lookThrough->visible = false;
  SceneObject* hit = PickObject(scene, ray).object;
  if (lookThrough) lookThrough->visible = wasVisible;
  return hit;
}

SceneObject* Game::ChooseCameraTarget(int x, int y) {
  SceneObject* picked = PickAt(x, y);
  if (!picked) return nullptr;
  Camera& cam = scene.camera;
  if (picked->tag == game::kTagMoon) return picked;
  if (picked->tag == game::kTagMound) {
    SetCameraTarget(cam, &places.deskTop);
    return picked;
  }
  if (picked->tag == game::kTagTree) {
    SetCameraTarget(cam, &places.treePoint);
    return picked;
  }
  SceneObject& deskTop = places.deskTop;
  if (picked == &deskTop) {
    SceneObject* under = PickAt(x, y, &deskTop);
    if (!under) return picked;  // only the desk itself: nothing changes
    picked = under;
  }
  if (SceneObject* man = Desk::ManOf(picked)) {
    SetCameraTarget(cam, man);
    return man;
  }
  SetCameraTarget(cam, picked);
  if (!features.viewAids && PersonToStrike()) cue->Show(false);
  return picked;
}

void Game::MouseDown(MouseButton button, KeyModifiers, int x, int y) {
  if (show->intro() != Intro::None) show->SetIntro(Intro::None);
  if (button == MouseButton::Right) {
    SceneObject* picked = ChooseCameraTarget(x, y);
    if (!picked) return;
    if (picked == &places.deskTop) return;
    state.pickedObject = picked;
    if (!features.viewAids) return OfferCueAsRecorded(picked);
    bool onGrass =
        picked == &places.grass || picked == &places.ground || picked->tag == game::kTagMound;
    if (onGrass && lastGrassClick_ >= 0 && SceneTime() - lastGrassClick_ <= kDoubleClickGap) {
      lastGrassClick_ = -1;
      ReturnToDesk();
      return;
    }
    lastGrassClick_ = onGrass ? SceneTime() : -1;
    // Whatever was picked, the cue stands behind the target only if he may be struck.
    if (PersonToStrike()) OfferCueToPerson();
    return;
  }
  if (button != MouseButton::Left) return;
  if (PersonDrawing() && !match.Drawing()) match.CancelDraw();
  SceneObject* picked = PickAt(x, y);
  if (!picked) return;
  // The push buttons work in every turn state and never start a draw.
  if (picked->tag == game::kTagTreeButton) {
    if (!scenery.TreeMorphing()) treeButton->Click();
    return;
  }
  if (picked->tag == game::kTagStartButton) {
    startButton->Click();
    return;
  }
  if (!PersonToStrike()) return;
  SceneObject* man = Desk::ManOf(picked);
  if (!features.viewAids) return BeginDrawAsRecorded(man);
  if (!man) return;
  if (state.paused) return Refuse(kPausedText);
  // Two people: the other side's man is refused by naming the side to play.
  if (!IsHumanMan(man) && !opponent_->IsComputer())
    return Refuse(match.toMove() == Side::Black ? kRedToPlayText : kWhiteToPlayText);
  if (!IsHumanMan(man)) return Refuse(kTheirManText);
  if (man != scene.camera.target) return Refuse(kNotChosenText);
  if (desk.IsManInPlay(man->Position()) && desk.CountMenMoving() == 0) {
    match.BeginDraw();
    cue->BeginDraw(man->Position());
  }
}

void Game::OfferCueAsRecorded(SceneObject* picked) {
  SceneObject* man = Desk::ManOf(scene.camera.target);
  if (!man || man != picked) return;
  if (!desk.IsManInPlay(man->Position()) || !PersonToStrike()) return;
  cue->Show(IsHumanMan(man));
  if (cue->IsShown()) cue->PlaceByCamera(scene.camera);
}

void Game::BeginDrawAsRecorded(SceneObject* man) {
  SceneObject* target = scene.camera.target;
  if (!man || !target || target->tag != game::kTagManBody || man != target) return;
  if (desk.IsManInPlay(man->Position()) && desk.CountMenMoving() == 0 && IsHumanMan(man)) {
    match.BeginDraw();
    cue->BeginDraw(man->Position());
  }
}

void Game::Refuse(const char* text) {
  std::string line = ShownText(text);
  if (messages->MessageCount() > 0 && messages->Lines().back().text == line) return;
  messages->AddMessage(line);
}

void Game::MouseUp(MouseButton, KeyModifiers, int, int) {
  if (!features.viewAids && state.paused) return;
  if (match.state().plannedDraw || !match.Drawing()) return;
  if (state.paused) return Refuse(kPausedText);
  cue->Show(false);
  if (match.phase() != Phase::Drawing) {
    match.CancelDraw();
    platform.MessageBox(Translate("Error. Cue moving."));
    return;
  }
  float p = match.DrawnFraction();
  match.ReleaseDraw();
  if (followsHost) return SendOwnStrike();
  auto [f, loudness] = StrokeOfDraw(p, random);
  StrikeCameraTarget(f, loudness);
}

void Game::SendOwnStrike() {
  SceneObject* man = Desk::ManOf(scene.camera.target);
  if (!man || !onOwnStrike) {
    match.CancelDraw();
    return;
  }
  // The host strikes and judges; the men roll here as the host tells.
  match.StrokeSent();
  onOwnStrike(man->IndexInParent(),
              StrokeDirection(scene.camera.position, scene.camera.target->WorldPosition()),
              match.DrawSeconds());
}

float Game::DrawnStrength() const { return StrengthShare(match.DrawnFraction()); }

std::optional<DrawReading> Game::PersonDraw() const {
  if (!PersonDrawing() || !match.Drawing()) return std::nullopt;
  return DrawReading{DrawnStrength(), match.DrawSeconds()};
}

void Game::StrikeCameraTarget(float strength, float loudness) {
  SceneObject* t = scene.camera.target;
  // A rim stands for its man's body.
  SceneObject* man = Desk::ManOf(t);
  if (!man) {
    // The target changed to something else during the draw: a stroke at nothing.
    match.StrikeNothing();
    if (turnTimer_.Enabled()) turnTimer_.Restart(platform.Now());
    sound->PlaySound("HITFAST1.wav", t, loudness, false, false);
    state.lastStruckMan = t;
    return;
  }
  Vec3 m = t->WorldPosition();
  Vec3 d = StrokeDirection(scene.camera.position, t->WorldPosition());
  Side side = man->Parent() == &desk.Black() ? Side::Black : Side::White;
  match.Strike({{side, man->IndexInParent()}, d * strength, m, loudness});
  ApplyMatchEvents();
}

void Game::MouseWheel(int delta) {
  if (!platform.ViewHasFocus()) return;
  WheelZoom(scene.camera, delta);
}

void Game::DragStep() {
  Point c = platform.CursorPosition();
  bool held = platform.MouseButtons() != 0;
  if (platform.WindowActive() && held && !(c == prevCursor_)) {
    DragOrbit(scene.camera, prevCursor_.x, prevCursor_.y, c.x, c.y);
    // The cue follows, so the hit always goes away from the viewer.
    SceneObject* man = Desk::ManOf(scene.camera.target);
    if ((PersonToStrike() || PersonDrawing()) && IsHumanMan(man) &&
        (!features.viewAids || desk.IsManInPlay(man->Position()))) {
      cue->PlaceByCamera(scene.camera);
      cue->Show(true);
    }
  }
  prevCursor_ = c;
}

}  // namespace kv
