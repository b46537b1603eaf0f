// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "app/keyboard_play.h"

#include <algorithm>

#include "app/game.h"
#include "app/refusals.h"
#include "presentation/camera_control.h"
#include "presentation/match_show.h"

namespace kv {

void KeyboardPlay::KeyDown(const std::string& key) {
  bool movesView = key == "PageUp" || key == "PageDown" || key == "Left" || key == "Right" ||
                   key == "Up" || key == "Down";
  // As a press of the mouse: the view is the person's again.
  if (movesView && game_.show->intro() != Intro::None) game_.show->SetIntro(Intro::None);
  if (key == "PageDown") {
    ChooseNext(+1);
  } else if (key == "PageUp") {
    ChooseNext(-1);
  } else if (key == "Left") {
    left_ = true;
  } else if (key == "Right") {
    right_ = true;
  } else if (key == "Up") {
    up_ = true;
  } else if (key == "Down") {
    down_ = true;
  } else if (key == "Space") {
    BeginDraw(DrawHand::Keys);
  } else if (key == "Escape") {
    escapeTaken_ = seat_.CancelDraw();
  }
}

bool KeyboardPlay::KeyUp(const std::string& key) {
  if (key == "Left") {
    left_ = false;
  } else if (key == "Right") {
    right_ = false;
  } else if (key == "Up") {
    up_ = false;
  } else if (key == "Down") {
    down_ = false;
  } else if (key == "Space") {
    // Space's own draw strikes; otherwise Space starts a match between matches.
    if (!seat_.DrawsWith(DrawHand::Keys)) return false;
    seat_.ReleaseDraw(DrawHand::Keys);
    return true;
  } else if (key == "Escape") {
    bool taken = escapeTaken_;
    escapeTaken_ = false;
    return taken;
  }
  return false;
}

void KeyboardPlay::Step(double dt) {
  if (int turn = left_ - right_) Turn(turn * keyboard::kTurnRate * dt);
  // Up comes nearer, as the wheel turned towards the player does.
  Zoom((down_ - up_) * keyboard::kZoomRate * camera::kWheelNotch * dt, zoomDue_);
}

void KeyboardPlay::Turn(double degrees) {
  // Counter-clockwise seen from above: the hit goes more to the left.
  OrbitCamera(game_.scene.camera, 0, static_cast<float>(degrees));
  seat_.CueFollowsAim();
}

void KeyboardPlay::Zoom(double units, double& due) {
  if (units == 0) {
    due = 0;
    return;
  }
  due += units;
  int whole = static_cast<int>(due);
  due -= whole;
  if (whole != 0) WheelZoom(game_.scene.camera, whole);
}

bool KeyboardPlay::PersonsTurn() const {
  const MatchState& s = game_.match.state();
  return s.PersonToStrike() && game_.seats.HandledHere(s.toMove, game_.HomeSide());
}

std::vector<SceneObject*> KeyboardPlay::MenInOrder() const {
  Desk& desk = game_.desk;
  std::vector<SceneObject*> men;
  for (Side side : {Side::White, Side::Black})
    for (const auto& man : desk.Men(side).Children())
      if (seat_.MayStrike(man.get()) && desk.IsManInPlay(man->Position())) men.push_back(man.get());
  // White's end of the desk looks along -z, so its left is -x; black's is the other way.
  auto across = [&desk](const SceneObject* man) {
    return man->Parent() == &desk.Black() ? -man->Position().x : man->Position().x;
  };
  std::stable_sort(men.begin(), men.end(), [&](const SceneObject* a, const SceneObject* b) {
    return across(a) < across(b);
  });
  return men;
}

void KeyboardPlay::ChooseNext(int step) {
  // The aim of a draw in hand stays on its man.
  if (seat_.Draw()) {
    if (game_.features.menu) seat_.Refuse(refusal::kDrawInHand);
    return;
  }
  if (game_.state.paused) return seat_.RefusePaused();
  if (!PersonsTurn()) return seat_.Refuse(refusal::kWait);
  std::vector<SceneObject*> men = MenInOrder();
  if (men.empty()) return seat_.Refuse(refusal::kNoMan);
  auto chosen = std::find(men.begin(), men.end(), Desk::ManOf(game_.scene.camera.target));
  auto count = static_cast<std::ptrdiff_t>(men.size());
  std::ptrdiff_t next = chosen == men.end() ? (step > 0 ? 0 : count - 1)
                                            : ((chosen - men.begin()) + step + count) % count;
  seat_.ChooseMan(*men[static_cast<size_t>(next)]);
}

void KeyboardPlay::BeginDraw(DrawHand hand) {
  const Match& match = game_.match;
  // Between matches Space's release starts one; a draw held over a pause goes on.
  if (match.over() || seat_.Draw()) return;
  if (game_.state.paused) return seat_.RefusePaused();
  if (!PersonsTurn()) return seat_.Refuse(refusal::kWait);
  SceneObject* man = Desk::ManOf(game_.scene.camera.target);
  if (!man) return seat_.Refuse(refusal::kChooseByKey);
  seat_.BeginDraw(man, hand);
}

}  // namespace kv
