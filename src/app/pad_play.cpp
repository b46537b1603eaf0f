// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "app/pad_play.h"

#include <cmath>

#include "app/game.h"
#include "app/keyboard_play.h"
#include "presentation/camera_control.h"
#include "presentation/match_show.h"

namespace kv {

namespace {
// How far a stick is over beyond the dead zone, 0 to 1 either way, so that
// the speed rises smoothly from none.
double Beyond(float value) {
  double over = std::fabs(value) - pad::kDeadZone;
  if (over <= 0) return 0;
  return std::copysign(std::fmin(over / (1 - pad::kDeadZone), 1.0), value);
}
}  // namespace

bool PadPlay::Button(const std::string& button, bool down) {
  bool chooses = button == "leftshoulder" || button == "rightshoulder" || button == "dpleft" ||
                 button == "dpright";
  if (!down) {
    if (button == "a" && seat_.DrawsWith(DrawHand::Pad)) seat_.ReleaseDraw(DrawHand::Pad);
    if (button != "start") return true;
    bool taken = startTaken_;
    startTaken_ = false;
    return taken;
  }
  // As a press of the mouse: the view is the person's again.
  if (chooses && game_.show->intro() != Intro::None) game_.show->SetIntro(Intro::None);
  if (button == "rightshoulder" || button == "dpright") {
    keys_.ChooseNext(+1);
  } else if (button == "leftshoulder" || button == "dpleft") {
    keys_.ChooseNext(-1);
  } else if (button == "a") {
    keys_.BeginDraw(DrawHand::Pad);
  } else if (button == "b") {
    seat_.CancelDraw();
  } else if (button == "start") {
    startTaken_ = seat_.CancelDraw();
  }
  return true;
}

void PadPlay::Axis(const std::string& axis, float value) {
  // The other sticks and the triggers do nothing yet.
  if (axis == "leftx")
    turn_ = Beyond(value);
  else if (axis == "righty")
    zoom_ = Beyond(value);
  else
    return;
  if (Beyond(value) != 0 && game_.show->intro() != Intro::None) game_.show->SetIntro(Intro::None);
}

void PadPlay::Step(double dt) {
  // Over to the right turns the aim right, as Right does.
  if (turn_ != 0) keys_.Turn(-turn_ * pad::kTurnRate * dt);
  // Pushed away from the player comes nearer, as Up does.
  keys_.Zoom(zoom_ * pad::kZoomRate * camera::kWheelNotch * dt, zoomDue_);
}

}  // namespace kv
