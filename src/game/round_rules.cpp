// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Judging a hit once the men rest: whose turn is next, the match totals, the
// end of a round and of the match, and what is announced.
#include <algorithm>
#include <cstdio>

#include "game/form.h"
#include "game/game_constants.h"
#include "util/cp1251.h"

namespace kv {

namespace {

constexpr int kMatchLine = 7;    // a round won from this line wins the match
constexpr int kTouchingSum = 8;  // the rows touch when the lines add up to this
constexpr int kIslandNoticeLost = 100;
constexpr float kRoundHold = 3.0f, kMatchHold = 30.0f;

std::string Ru(const char* utf8) { return Utf8ToCp1251(utf8); }

}  // namespace

std::string TForm1::WhiteSideName() const { return state.HumanIsBlack ? "ai" : Ru("вы"); }
std::string TForm1::BlackSideName() const { return state.HumanIsBlack ? Ru("вы") : "ai"; }
std::string TForm1::WhiteWonText() const {
  return Ru(state.HumanIsBlack ? "компьютер выиграл" : "вы выиграли");
}
std::string TForm1::BlackWonText() const {
  return Ru(state.HumanIsBlack ? "вы выиграли" : "компьютер выиграл");
}

std::string TForm1::ScoreLine(const std::string& name, int score) const {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%s : %3d", name.c_str(), score);
  return buf;
}

void TForm1::AddScoreLines() {
  // Each side with the number of opposing men lost in the match.
  messages->AddMessage(ScoreLine(BlackSideName(), state.WhiteMansAllCount));
  messages->AddMessage(ScoreLine(WhiteSideName(), state.BlackMansAllCount));
}

bool TForm1::LoadBanPicure(const std::string& name) {
  if (!LoadScenePicture(name)) return false;  // the banner keeps what it shows
  SceneObject& plane = scene.Get("PlaneBanner");
  plane.material.texture = name;
  const Picture* p = scene.pictures.Find(name);
  // The picture keeps its proportions on the 4.5 x 3 plate.
  Vec3 sc = plane.Scale();
  sc.z = (4.5f / 3.0f) / (static_cast<float>(p->width) / p->height);
  plane.SetScale(sc);
  return true;
}

void TForm1::ChooseRoundStarter() {
  if (AILine() > 6) state.HumanToMove = true;
  if (HumanLine() > 6) state.HumanToMove = false;
}

void TForm1::WinMatch(bool whiteWon) {
  bool humanWon = whiteWon != state.HumanIsBlack;
  if (humanWon) LoadBanPicure("irva01.jpg");
  messages->ClearMessages();
  messages->HoldTime = kMatchHold;
  messages->AddMessage((whiteWon ? WhiteWonText() : BlackWonText()) + Ru(" все игры !"));
  if (!humanWon) {
    messages->AddMessage(Ru("Триумф искусственного"));
    messages->AddMessage(Ru("интеллекта !"));
  } else {
    messages->AddMessage(Ru("Победа человеческого"));
    messages->AddMessage(Ru("разума !"));
    if (state.HumanIsBlack) PlaceBanner(false);
  }
  AddScoreLines();
  state.MatchOver = true;
  ++(whiteWon ? tally.whiteMatchWins : tally.blackMatchWins);
  SetIntroMode(2);
}

void TForm1::TestWin() {
  GameState& s = state;
  int b = desk.CountBlackManInDesk(), w = desk.CountWhiteManInDesk();
  bool wasHumanToMove = s.HumanToMove;

  // Who strikes next: taking men without losing one earns another hit.
  int k;
  bool humanBlack = s.HumanIsBlack;
  bool blackLost = b < s.AIBlackLastCount, whiteLost = w < s.AIWhiteLastCount;
  if (b == s.AIBlackLastCount && w == s.AIWhiteLastCount) {
    k = 1;
    s.HumanToMove = !s.HumanToMove;
    s.AIHitSeries = 0;
  } else if (s.HumanToMove) {
    bool ownLost = humanBlack ? blackLost : whiteLost;
    k = humanBlack ? (ownLost ? 3 : 2) : (ownLost ? 5 : 4);
    s.HumanToMove = !ownLost;
    s.AIHitSeries = 0;
  } else {
    bool ownLost = humanBlack ? whiteLost : blackLost;  // the computer's own colour
    k = humanBlack ? (ownLost ? 7 : 6) : (ownLost ? 9 : 8);
    s.HumanToMove = ownLost;
    s.AIHitSeries = ownLost ? 0 : s.AIHitSeries + 1;
  }
  tally.lastOutcome = k;

  ChargeLosses(b, w);
  JudgeRound(b, w);
  AnnounceTurn(wasHumanToMove);
  RecountAfterJudgement();
}

void TForm1::AnnounceTurn(bool wasHumanToMove) {
  if (!state.MatchOver && state.HumanToMove != wasHumanToMove) {
    if (state.HumanToMove) {
      messages->AddMessage(Ru("Ваш ход"));
      sound->Play1("SHIP.wav", &SoundSystem::AtListener(), 0.05f, true, false);
    } else {
      messages->AddMessage(Ru("Ход компьютера"));
      const SceneObject* at = scene.camera.target ? scene.camera.target : scene.Find("DCMoon");
      sound->Play1("HORSE.wav", at, 1.0f, true, false);
    }
  }
}

void TForm1::RecountAfterJudgement() {
  // Counted again after a new round's set-up, so that a man leaving the desk
  // later is charged once, by the late judgement.
  state.AIBlackLastCount = desk.CountBlackManInDesk();
  state.AIWhiteLastCount = desk.CountWhiteManInDesk();
}

void TForm1::ChargeLosses(int b, int w) {
  GameState& s = state;
  s.WhiteMansAllCount += s.AIWhiteLastCount - w;
  s.BlackMansAllCount += s.AIBlackLastCount - b;
  int computerLost = s.HumanIsBlack ? s.WhiteMansAllCount : s.BlackMansAllCount;
  if (s.IslandNoticeArmed && computerLost > kIslandNoticeLost) {
    s.IslandNoticeArmed = false;
    messages->AddMessage(Ru("Вы не покините"));
    messages->AddMessage(Ru("этот остров"));
    messages->AddMessage(Ru("пока не выиграете !"));
  }
}

bool TForm1::RoundLeftUnjudged() const {
  return !state.MatchOver && (desk.CountBlackManInDesk() == 0 || desk.CountWhiteManInDesk() == 0);
}

void TForm1::JudgeLateRoundEnd() {
  // Nobody could strike, so the round is judged at once; whoever was to
  // strike keeps the turn.
  int b = desk.CountBlackManInDesk(), w = desk.CountWhiteManInDesk();
  bool wasHumanToMove = state.HumanToMove;
  ChargeLosses(std::min(b, state.AIBlackLastCount), std::min(w, state.AIWhiteLastCount));
  JudgeRound(b, w);
  AnnounceTurn(wasHumanToMove);
  RecountAfterJudgement();
}

void TForm1::JudgeRound(int b, int w) {
  GameState& s = state;
  if (b == 0 && w == 0) {
    messages->ClearMessages();
    messages->HoldTime = kRoundHold;
    messages->AddMessage(Ru("Ничья !"));
    AddScoreLines();
    ++tally.rounds;
    ++tally.draws;
    ReposMans(s.WhiteLine, s.BlackLine);
    ChooseRoundStarter();
  } else if (b == 0 || w == 0) {
    bool whiteWon = b == 0;
    int& winner = whiteWon ? s.WhiteLine : s.BlackLine;
    int& loser = whiteWon ? s.BlackLine : s.WhiteLine;
    messages->HoldTime = kRoundHold;
    messages->ClearMessages();
    messages->AddMessage((whiteWon ? WhiteWonText() : BlackWonText()) + " !");
    AddScoreLines();
    ++tally.rounds;
    ++(whiteWon ? tally.whiteRounds : tally.blackRounds);
    bool matchWon = false;
    if (winner + loser < kTouchingSum) {
      ++winner;
    } else if (winner >= kMatchLine) {
      matchWon = true;
      WinMatch(whiteWon);
    } else {
      ++winner;
      --loser;
    }
    if (!matchWon) {
      ReposMans(s.WhiteLine, s.BlackLine);
      ChooseRoundStarter();
    }
  }
}

void TForm1::SetIntroMode(int mode) {
  IntroMode = mode;
  Vec3& eye = scene.camera.position;
  switch (mode) {
    case 0:
      if (eye.y > 100) eye.y = 100;
      break;
    case 1: eye = {0, 1000, 0}; break;
    case 2: eye = {0, 85, -185}; break;
    default: break;
  }
}

}  // namespace kv
