// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The person's hit: select a man with the right button, aim by orbiting the
// camera, draw the cue with the left button, strike on release.
#include "app/person_seat.h"

#include "app/game.h"
#include "app/refusals.h"
#include "game/game_constants.h"
#include "game/stroke_rule.h"
#include "presentation/camera_control.h"
#include "presentation/cue.h"
#include "presentation/floating_messages.h"
#include "presentation/match_show.h"
#include "presentation/push_button.h"
#include "scene/picking.h"
#include "util/translate.h"

namespace kv {

namespace {
constexpr double kDoubleClickGap = 0.4;  // seconds between the two presses of a double click
// Two people: the other side's man is refused by naming the side to play.
constexpr const char* kRedToPlayText = MarkText("Red to play");
constexpr const char* kWhiteToPlayText = MarkText("White to play");
Side SideOf(const Desk& desk, const SceneObject& man) {
  return man.Parent() == &desk.Black() ? Side::Black : Side::White;
}
}  // namespace

bool PersonSeat::MayStrike(const SceneObject* man) const {
  std::optional<Side> own = game_.seats.HandledHere(game_.match.toMove(), game_.HomeSide());
  return own && man && man->Parent() == &game_.desk.Men(*own);
}

SceneObject* PersonSeat::PickAt(int x, int y, SceneObject* lookThrough) {
  Platform& platform = game_.platform;
  Ray ray = PickRay(game_.scene, x, y, platform.ViewWidth(), platform.ViewHeight(),
                    platform.DotsPerInch());
  bool wasVisible = lookThrough && lookThrough->visible;
  if (lookThrough) lookThrough->visible = false;
  // Older runs picked the leaves' clear parts too.
  SceneObject* hit = PickObject(game_.scene, ray, game_.features.menu).object;
  if (lookThrough) lookThrough->visible = wasVisible;
  return hit;
}

SceneObject* PersonSeat::ChooseCameraTarget(int x, int y) {
  SceneObject* picked = PickAt(x, y);
  if (!picked) return nullptr;
  Camera& cam = game_.scene.camera;
  SceneParts& places = game_.places;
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
  if (!game_.features.viewAids && game_.match.state().PersonToStrike()) game_.cue->Show(false);
  return picked;
}

void PersonSeat::MouseDown(MouseButton button, KeyModifiers, int x, int y) {
  Game& g = game_;
  if (g.show->intro() != Intro::None) g.show->SetIntro(Intro::None);
  if (button == MouseButton::Right) {
    SceneObject* picked = ChooseCameraTarget(x, y);
    if (!picked) return;
    if (picked == &g.places.deskTop) return;
    return TakeChoice(picked);
  }
  if (button != MouseButton::Left) return;
  if (g.match.state().PersonDrawing() && !g.match.Drawing()) g.match.CancelDraw();
  SceneObject* picked = PickAt(x, y);
  // Older runs took a press at the sky for nothing at all.
  if (!picked && !g.features.menu) return;
  // The push buttons work in every turn state and never start a draw.
  if (picked && picked->tag == game::kTagTreeButton) {
    if (!g.scenery.TreeMorphing()) g.treeButton->Click();
    return;
  }
  if (picked && picked->tag == game::kTagStartButton) return g.PressStartButton(true);
  if (!g.match.state().PersonToStrike()) {
    if (g.features.menu) RefuseOutOfTurn();
    return;
  }
  SceneObject* man = Desk::ManOf(picked);
  if (!g.features.viewAids) return BeginDrawAsRecorded(man);
  if (!man) {
    if (g.features.menu) RefuseMissedMan();
    return;
  }
  BeginDraw(man, Hand::Mouse);
}

void PersonSeat::RefuseOutOfTurn() {
  const Game& g = game_;
  const MatchState& s = g.match.state();
  // Between matches the start prompt or the result says what comes next; a
  // draw in hand takes the press as its own.
  if (s.over || s.PersonDrawing()) return;
  if (g.state.paused) return Refuse(refusal::kPaused);
  Refuse(s.phase == Phase::Rolling ? refusal::kMoving : refusal::kWait);
}

void PersonSeat::RefuseMissedMan() {
  const Game& g = game_;
  if (g.state.paused) return Refuse(refusal::kPaused);
  if (!g.seats.HandledHere(g.match.toMove(), g.HomeSide())) return Refuse(refusal::kWait);
  Refuse(MayStrike(Desk::ManOf(g.scene.camera.target)) ? refusal::kPressChosen
                                                       : refusal::kNotChosen);
}

void PersonSeat::ChooseMan(SceneObject& man) {
  if (game_.show->intro() != Intro::None) game_.show->SetIntro(Intro::None);
  SetCameraTarget(game_.scene.camera, &man);
  TakeChoice(&man);
}

void PersonSeat::TakeChoice(SceneObject* picked) {
  Game& g = game_;
  g.state.pickedObject = picked;
  if (!g.features.viewAids) return OfferCueAsRecorded(picked);
  bool onGrass =
      picked == &g.places.grass || picked == &g.places.ground || picked->tag == game::kTagMound;
  double now = g.SceneTime();
  if (onGrass && lastGrassClick_ >= 0 && now - lastGrassClick_ <= kDoubleClickGap) {
    lastGrassClick_ = -1;
    ReturnToDesk();
    return;
  }
  lastGrassClick_ = onGrass ? now : -1;
  // Whatever was picked, the cue stands behind the target only if he may be struck.
  if (g.match.state().PersonToStrike()) OfferCue();
}

void PersonSeat::BeginDraw(SceneObject* man, Hand hand) {
  Game& g = game_;
  if (g.state.paused) return Refuse(refusal::kPaused);
  if (!MayStrike(man)) {
    // Over the network the friend's turn, or the friend's man.
    if (g.features.menu && !g.seats.HandledHere(g.match.toMove(), g.HomeSide()))
      return Refuse(refusal::kWait);
    if (g.SeatOf(SideOf(g.desk, *man)).IsComputer()) return Refuse(refusal::kComputersMan);
    if (g.features.menu && g.seats.OverNetwork()) return Refuse(refusal::kFriendsMan);
    return Refuse(g.match.toMove() == Side::Black ? kRedToPlayText : kWhiteToPlayText);
  }
  if (man != g.scene.camera.target) return Refuse(refusal::kNotChosen);
  if (!g.features.menu) {
    // Older runs judged rest by how far the men moved since anyone last
    // asked, which may be long ago: their first press was often lost.
    if (g.desk.IsManInPlay(man->Position()) && g.desk.CountMenMoving() == 0) StartDraw(man, hand);
    return;
  }
  if (!g.desk.IsManInPlay(man->Position())) return Refuse(refusal::kOutOfPlay);
  // The rules' own record of where the men stood is taken at every press, as
  // it always was, so the hit's first look at rest compares with the men as
  // struck; whether they move now is the bodies' own speed.
  g.desk.CountMenMoving();
  if (g.desk.CountMenMovingNow() > 0) return Refuse(refusal::kMoving);
  StartDraw(man, hand);
}

void PersonSeat::StartDraw(SceneObject* man, Hand hand) {
  game_.match.BeginDraw();
  game_.cue->BeginDraw(man->Position());
  drawnBy_ = hand;
}

void PersonSeat::OfferCueAsRecorded(SceneObject* picked) {
  SceneObject* man = Desk::ManOf(game_.scene.camera.target);
  if (!man || man != picked) return;
  if (!game_.desk.IsManInPlay(man->Position()) || !game_.match.state().PersonToStrike()) return;
  game_.cue->Show(MayStrike(man));
  if (game_.cue->IsShown()) game_.cue->PlaceByCamera(game_.scene.camera);
}

void PersonSeat::BeginDrawAsRecorded(SceneObject* man) {
  SceneObject* target = game_.scene.camera.target;
  if (!man || !target || target->tag != game::kTagManBody || man != target) return;
  if (game_.desk.IsManInPlay(man->Position()) && game_.desk.CountMenMoving() == 0 &&
      MayStrike(man)) {
    StartDraw(man, Hand::Mouse);
  }
}

void PersonSeat::Refuse(const char* text) {
  FloatingMessages& messages = *game_.messages;
  std::string line = ShownText(text);
  if (messages.MessageCount() > 0 && messages.Lines().back().text == line) return;
  if (game_.features.menu)
    messages.AddMessage(line, refusal::kHold);
  else
    messages.AddMessage(line);  // as long as the last announcement's
}

void PersonSeat::RefusePaused() { Refuse(refusal::kPaused); }

void PersonSeat::MouseUp(MouseButton, KeyModifiers, int, int) { ReleaseDraw(Hand::Mouse); }

void PersonSeat::ReleaseDraw(Hand hand) {
  Game& g = game_;
  Match& match = g.match;
  if (!g.features.viewAids && g.state.paused) return;
  if (match.state().plannedDraw || !match.Drawing()) return;
  // Space's draw is not struck by a mouse button let go, nor the mouse's by Space.
  if (hand != drawnBy_) return;
  if (g.state.paused) return Refuse(refusal::kPaused);
  g.cue->Show(false);
  if (match.phase() != Phase::Drawing) {
    match.CancelDraw();
    g.platform.MessageBox(Translate("Error. Cue moving."));
    return;
  }
  float p = match.DrawnFraction();
  match.ReleaseDraw();
  g.seats.Referee().StrikeDrawn(p);
}

bool PersonSeat::CancelDraw() {
  if (!Draw()) return false;
  game_.match.ReleaseDraw();
  game_.match.CancelDraw();
  game_.cue->EndDraw();
  return true;
}

std::optional<DrawReading> PersonSeat::Draw() const {
  const Match& match = game_.match;
  if (!game_.match.state().PersonDrawing() || !match.Drawing()) return std::nullopt;
  return DrawReading{StrengthShare(match.DrawnFraction()), match.DrawSeconds()};
}

void PersonSeat::StrikeTarget(float strength, float loudness) {
  Camera& cam = game_.scene.camera;
  SceneObject* t = cam.target;
  // A rim stands for its man's body.
  SceneObject* man = Desk::ManOf(t);
  // The target changed to something else during the draw: a stroke at nothing.
  if (!man) return game_.StrikeNothing(t, loudness);
  Vec3 d = StrokeDirection(cam.position, t->WorldPosition());
  game_.match.Strike({{SideOf(game_.desk, *man), man->IndexInParent()},
                      d * strength,
                      t->WorldPosition(),
                      loudness});
}

void PersonSeat::MouseWheel(int delta) {
  if (!game_.platform.ViewHasFocus()) return;
  WheelZoom(game_.scene.camera, delta);
}

void PersonSeat::DragStep() {
  Game& g = game_;
  Platform& platform = g.platform;
  Point c = platform.CursorPosition();
  bool held = platform.MouseButtons() != 0;
  if (platform.WindowActive() && held && !(c == prevCursor_)) {
    Camera& cam = g.scene.camera;
    DragOrbit(cam, prevCursor_.x, prevCursor_.y, c.x, c.y);
    CueFollowsAim();
  }
  prevCursor_ = c;
}

void PersonSeat::CueFollowsAim() {
  Game& g = game_;
  Camera& cam = g.scene.camera;
  // The cue follows, so the hit always goes away from the viewer.
  SceneObject* man = Desk::ManOf(cam.target);
  if ((g.match.state().PersonToStrike() || g.match.state().PersonDrawing()) && MayStrike(man) &&
      (!g.features.viewAids || g.desk.IsManInPlay(man->Position()))) {
    g.cue->PlaceByCamera(cam);
    g.cue->Show(true);
  }
}

void PersonSeat::KeyDown(const std::string& key) {
  if (game_.features.keyboardPlay) keys_.KeyDown(key);
}

bool PersonSeat::KeyUp(const std::string& key) {
  return game_.features.keyboardPlay && keys_.KeyUp(key);
}

void PersonSeat::HeldAimStep(double dt) {
  if (game_.features.keyboardPlay) keys_.Step(dt);
  pad_.Step(dt);
}

bool PersonSeat::PadButton(const std::string& button, bool down) {
  return pad_.Button(button, down);
}

void PersonSeat::PadAxis(const std::string& axis, float value) { pad_.Axis(axis, value); }

void PersonSeat::OfferCue() {
  Game& g = game_;
  Camera& cam = g.scene.camera;
  if (!g.features.viewAids) {
    SceneObject* target = cam.target;
    if (target && target->tag == game::kTagManBody) {
      Vec3 at = g.state.pickedObject ? g.state.pickedObject->Position() : target->Position();
      g.cue->Show(g.desk.IsManInPlay(at));
      if (g.cue->IsShown()) g.cue->PlaceByCamera(cam);
    }
    return;
  }
  SceneObject* man = Desk::ManOf(cam.target);
  bool strikable =
      g.match.state().PersonToStrike() && MayStrike(man) && g.desk.IsManInPlay(man->Position());
  g.cue->Show(strikable);
  if (strikable) g.cue->PlaceByCamera(cam);
}

void PersonSeat::ReturnToDesk() {
  // The aim of a draw in hand stays on its man.
  if (game_.match.state().PersonDrawing()) {
    if (game_.features.menu) Refuse(refusal::kDrawInHand);
    return;
  }
  game_.ShowDeskView();
  if (game_.match.state().PersonToStrike()) OfferCue();
}

}  // namespace kv
