// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The frame callback and the turn controller.
#include <cstdio>

#include "app/game.h"
#include "game/game_constants.h"
#include "platform/platform.h"
#include "presentation/camera_control.h"
#include "presentation/cue.h"
#include "presentation/fire.h"
#include "presentation/floating_messages.h"
#include "presentation/match_show.h"
#include "presentation/push_button.h"

namespace kv {

void Game::Tick() {
  double now = platform.Now();
  if (frameClock_.Running()) {
    AdvanceFrame(frameClock_.FrameLength(now), frameClock_.SceneTimeAt(now));
    frameClock_.EndFrame(now);
  }
  if (turnTimer_.Due(now)) TurnTimerTick();
  Seat& home = SeatOf(HomeSide());
  seats.Opponent().Frame();
  if (&home != &seats.Opponent()) home.Frame();
  ApplyMatchEvents();
}

void Game::AdvanceFrame(double deltaTime, double newTime) {
  // The island's intro goes on under the menu; the match waits.
  if (!state.paused) show->StepIntro(deltaTime);
  if (!Halted()) {
    rollingSound_.Listen(*this, newTime);
    seats.Referee().Step(deltaTime);
  }
  if (!state.menuOpen) {
    seats.person.DragStep();
    seats.person.HeldAimStep(deltaTime);
  }
  if (!Halted()) {
    // At a draw's end the computer strikes; the person's, held too long, is dropped.
    if (match.Drawing()) {
      match.AdvanceDraw(deltaTime);
      if (match.Drawing()) cue->ShowDraw(match.DrawnFraction());
      ApplyMatchEvents();
    }
    if (treeButton && treeButton->UpdateButton(static_cast<float>(deltaTime)) == PushButton::kFired)
      scenery.StartTreeMorph();
    if (startButton &&
        startButton->UpdateButton(static_cast<float>(deltaTime)) == PushButton::kFired)
      StartNewMatch();
    if (features.viewAids) KeepTargetOnDesk(deltaTime);
  }
  // The tree, fire and sea stand still while the game is paused (a format-1
  // recording's ran on); the sea's clock leaves the pause out.
  if (state.paused && features.viewAids)
    pausedTime_ += deltaTime;
  else
    scenery.Advance(deltaTime);
  // The tree in the way of the view fades, the game paused or not (the view
  // turns then too); the intro's flight shows the island whole.
  if (features.menu && scene.camera.target)
    scenery.FadeTree(scene.camera.position, scene.camera.target->WorldPosition(),
                     show && show->intro() == Intro::None, deltaTime);
  // The floating messages and sound keep going while the game is paused.
  if (messages) messages->Update(deltaTime);
  if (!platform.IsHeadless()) ShowMessagesInScene();  // only a drawn view needs them
  sound->Update(scene.camera, deltaTime);
}

void Game::KeepTargetOnDesk(double deltaTime) {
  Camera& cam = scene.camera;
  if (cam.target == &places.fastTarget) {
    if (EaseMarker(places.fastTarget, places.deskCentre.WorldPosition(), deltaTime))
      cam.target = &places.deskCentre;
    return;
  }
  SceneObject* man = Desk::ManOf(cam.target);
  if (!man) {
    followedMan_ = nullptr;
    return;
  }
  Vec3 p = man->Position();
  float highest = places.deskTop.Position().y + 2 * game::kDeskHalf;
  if (desk.IsManOnDesk(p) && p.y <= highest) {
    followedMan_ = man;
    return;
  }
  // A man chosen where he lies off the desk is looked at, not let go.
  if (man != followedMan_) return;
  followedMan_ = nullptr;
  places.fastTarget.SetPosition(man->WorldPosition());
  SetCameraTarget(cam, &places.fastTarget);
}

void Game::TurnTimerTick() {
  double now = platform.Now();
  if (!Halted()) {
    bool toChoose = seats.Referee().Judge();
    ApplyMatchEvents();
    seats.Opponent().TimerTick(toChoose);
    ApplyMatchEvents();
  }
  // The view's frame counter starts again every tick, paused or not.
  double fps = frameRate_.Read(now);
  if (!state.paused) {
    // The rate is for the developer: shown only with the candidate lines.
    char caption[64] = "Kolvesh3D";
    if (places.candidateLines.visible)
      std::snprintf(caption, sizeof caption, "Kolvesh3D   [ FPS:%.1f ]", fps);
    if (platform.Caption() != caption) platform.SetCaption(caption);
  }
}

}  // namespace kv
