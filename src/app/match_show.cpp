// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// What the player sees and hears of the match: the announcements of turns,
// rounds and the match, with their sounds, the banner and the camera's orbit
// after a match.
#include <cmath>
#include <cstdio>
#include <variant>

#include "ai/ai_constants.h"
#include "app/game.h"
#include "game/game_constants.h"
#include "util/cp1251.h"

namespace kv {

namespace {

// Each hold is written to messages->HoldTime by the event that uses it and stays there afterwards.
// AnnounceTurn sets none of its own, so a turn's line takes whichever was set last.
constexpr float kRoundHold = 3.0f, kMatchHold = 30.0f, kMatchStartHold = 1.0f;

std::string Ru(const char* utf8) { return Utf8ToCp1251(utf8); }

// Joins the lambdas of ApplyMatchEvents into one visitor that std::visit calls by the event's
// type. There is no catch-all, so a new kind of match event does not compile until it has a
// handler there.
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};

}  // namespace

std::string Game::WhiteSideName() const { return match.personIsBlack() ? "ai" : Ru("вы"); }
std::string Game::BlackSideName() const { return match.personIsBlack() ? Ru("вы") : "ai"; }
std::string Game::WhiteWonText() const {
  return Ru(match.personIsBlack() ? "компьютер выиграл" : "вы выиграли");
}
std::string Game::BlackWonText() const {
  return Ru(match.personIsBlack() ? "вы выиграли" : "компьютер выиграл");
}

// The score is padded to three places, so "ai" with 7 gives "ai :   7". The name is cp1251, one
// byte a letter, and snprintf would cut a long one at the buffer's end without splitting a letter.
std::string Game::ScoreLine(const std::string& name, int score) const {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%s : %3d", name.c_str(), score);
  return buf;
}

// A side's score is what the other side lost: with whiteLost 5 and blackLost 3, black's line shows
// 5 and white's 3.
void Game::AddScoreLines(const MatchScore& score) {
  // Each side with the number of opposing men lost in the match.
  messages->AddMessage(ScoreLine(BlackSideName(), score.whiteLost));
  messages->AddMessage(ScoreLine(WhiteSideName(), score.blackLost));
}

bool Game::LoadBannerPicture(const std::string& name) {
  if (!LoadScenePicture(name)) return false;  // the banner keeps what it shows
  SceneObject& plane = scene.Get("PlaneBanner");
  plane.material.texture = name;
  const Picture* p = scene.pictures.Find(name);
  // The picture keeps its proportions on the 4.5 x 3 plate.
  Vec3 sc = plane.Scale();
  // The plate's own ratio, 1.5, is divided by the picture's. A 600 x 400 picture gives a z scale
  // of 1, a square one 1.5. The cast keeps the picture's ratio from being rounded down by integer
  // division.
  sc.z = (4.5f / 3.0f) / (static_cast<float>(p->width) / p->height);
  plane.SetScale(sc);
  return true;
}

void Game::ShowMatchWon(Side winner, const MatchScore& score) {
  bool whiteWon = winner == Side::White;
  bool personWon = winner == match.personSide();
  if (personWon) LoadBannerPicture("irva01.jpg");
  messages->ClearMessages();
  messages->HoldTime = kMatchHold;
  messages->AddMessage((whiteWon ? WhiteWonText() : BlackWonText()) + Ru(" все игры !"));
  if (!personWon) {
    messages->AddMessage(Ru("Триумф искусственного"));
    messages->AddMessage(Ru("интеллекта !"));
  } else {
    messages->AddMessage(Ru("Победа человеческого"));
    messages->AddMessage(Ru("разума !"));
    // MatchStarted placed the banner for a person playing black; the view set below is the same
    // for both sides, so the banner goes to the place it has for white.
    if (match.personIsBlack()) PlaceBanner(false);
  }
  AddScoreLines(score);
  SetIntroMode(2);
}

void Game::AnnounceTurn(Player toMove) {
  if (toMove == Player::Person) {
    messages->AddMessage(Ru("Ваш ход"));
    sound->PlaySound("SHIP.wav", &SoundSystem::AtListener(), 0.05f, true, false);
  } else {
    messages->AddMessage(Ru("Ход компьютера"));
    // The sound needs a place on the scene: the camera's target, or the moon when the camera has
    // none.
    const SceneObject* at = scene.camera.target ? scene.camera.target : scene.Find("DCMoon");
    sound->PlaySound("HORSE.wav", at, 1.0f, true, false);
  }
}

// Does nothing unless the camera is aimed at a man. A picked object's position then counts before
// the target's own, and a man out of play hides the cue instead of showing it.
void Game::OfferCueToPerson() {
  SceneObject* target = scene.camera.target;
  if (target && target->tag == game::kTagManBody) {
    Vec3 at = state.PickedObject ? state.PickedObject->Position() : target->Position();
    cue->Show(desk.IsManInPlay(at));
    if (cue->IsShown()) cue->PlaceByCamera(scene.camera);
  }
}

void Game::ShowStroke(const event::HitStruck& h) {
  state.LastStruckMan = h.man;
  if (turnTimer_.Enabled()) turnTimer_.Restart(platform.Now());  // judged a whole tick later
  bool computer = h.striker == Player::Computer;
  if (computer && h.weakened && state.HandicapNotice) {
    platform.Beep();
    // The notice tells the two reasons for a weakened hit apart: a series longer than
    // kHandicapSeries, or else the end of the game.
    messages->AddMessage(match.computerSeries() > ai::kHandicapSeries ? "BAD AI Ser"
                                                                      : "BAD AI End");
  }
  // The computer's stroke sounds from the desk, a person's from the man.
  sound->PlaySound("HITFAST1.wav", computer ? scene.Find("GLPlane1") : h.man, h.loudness, false, false);
  if (computer) {
    // The computer's hit is done with once struck: the cue's draw ends and the chosen hit is
    // dropped, so neither carries over to its next turn.
    if (cue) cue->EndDraw();
    ForgetComputerHit();
  }
}

void Game::ApplyMatchEvents() {
  for (const MatchEvent& e : match.TakeEvents()) {
    std::visit(Overloaded{
                   [&](const event::MatchStarted& m) {
                     messages->ClearMessages();
                     messages->HoldTime = kMatchStartHold;
                     // The camera moves to the person's side of the desk.
                     Vec3& eye = scene.camera.position;
                     bool black = m.personSide == Side::Black;
                     messages->AddMessage(Ru(black ? "Вы играете чёрными" : "Вы играете белыми"));
                     // Taking the absolute value first makes the result depend on the side alone:
                     // z of -185 becomes 185 for white and stays -185 for black, however often
                     // matches start. The height and x are kept.
                     eye.z = black ? -std::fabs(eye.z) : std::fabs(eye.z);
                     PlaceBanner(black);
                   },
                   [&](const event::RoundSetUp&) {
                     if (cue) cue->Show(false);
                     sound->PlaySound("HITFAST1ALL.wav", scene.Find("GLPlane1"), 1.0f, false, false);
                   },
                   [&](const event::HitStruck& h) { ShowStroke(h); },
                   [&](const event::DrawDropped&) {
                     if (cue) cue->EndDraw();
                   },
                   [&](const event::HitJudged&) {},
                   [&](const event::ComputerHumbled&) {
                     messages->AddMessage(Ru("Вы не покините"));
                     messages->AddMessage(Ru("этот остров"));
                     messages->AddMessage(Ru("пока не выиграете !"));
                   },
                   [&](const event::RoundDrawn& d) {
                     messages->ClearMessages();
                     messages->HoldTime = kRoundHold;
                     messages->AddMessage(Ru("Ничья !"));
                     AddScoreLines(d.score);
                   },
                   [&](const event::RoundWon& r) {
                     messages->HoldTime = kRoundHold;
                     messages->ClearMessages();
                     messages->AddMessage(
                         (r.winner == Side::White ? WhiteWonText() : BlackWonText()) + " !");
                     AddScoreLines(r.score);
                   },
                   [&](const event::MatchWon& m) { ShowMatchWon(m.winner, m.score); },
                   [&](const event::TurnChanged& t) { AnnounceTurn(t.toMove); },
                   [&](const event::PersonToStrike&) { OfferCueToPerson(); },
               },
               e);
  }
}

void Game::SetIntroMode(int mode) {
  IntroMode = mode;
  Vec3& eye = scene.camera.position;
  switch (mode) {
    case 0:
      // Leaving the intro only lowers a high camera: from mode 1's height of 1000 it comes down to
      // 100, while mode 2's 85 stays as it is.
      if (eye.y > 100) eye.y = 100;
      break;
    case 1: eye = {0, 1000, 0}; break;
    case 2: eye = {0, 85, -185}; break;
    default: break;
  }
}

}  // namespace kv
