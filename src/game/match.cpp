// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "game/match.h"

#include <algorithm>

#include "game/desk.h"
#include "physics/physics_constants.h"
#include "physics/world.h"
#include "scene/scene_object.h"
#include "util/random.h"

namespace kv {

namespace {
constexpr int kTouchingSum = 8;     // the rows touch when the lines add up to this
constexpr int kHumbledAfter = 100;  // men the computer loses before it is told off
constexpr int kLastLineBefore = 6;  // a side beyond this line has not long to go
}  // namespace

Match::Match(Desk& desk, PhysicsWorld& physics, Random& random)
    : desk_(desk), physics_(physics), random_(random) {}

std::vector<MatchEvent> Match::TakeEvents() {
  std::vector<MatchEvent> taken;
  taken.swap(events_);
  return taken;
}

int Match::Line(Player p) const { return SideOf(p) == Side::White ? whiteLine_ : blackLine_; }

int Match::MenOnDesk(Player p) const {
  return SideOf(p) == Side::White ? desk_.CountWhiteOnDesk() : desk_.CountBlackOnDesk();
}

void Match::Arrange(const Setup& s) {
  personSide_ = s.personSide;
  personToMove_ = s.personToMove;
  whiteBefore_ = s.whiteBefore;
  blackBefore_ = s.blackBefore;
  computerSeries_ = s.computerSeries;
}

void Match::StartMatch() {
  over_ = false;
  score_ = {};
  personToMove_ = true;
  computerSeries_ = 0;
  personSide_ = random_.Int(2) > 0 ? Side::Black : Side::White;
  Emit(event::MatchStarted{personSide_});
  whiteLine_ = blackLine_ = 1;
  SetUpRound(whiteLine_, blackLine_);
  turn_ = Turn::PersonToStrike;
  humbleArmed_ = true;
}

void Match::SetUpRound(int whiteLine, int blackLine) {
  roundHits_ = 0;
  drawing_ = false;  // the men are set up anew: no hit is drawn at them
  desk_.SetUpMen(whiteLine, blackLine);
  Emit(event::RoundSetUp{whiteLine, blackLine});
}

void Match::Strike(const Stroke& s, bool weakened) {
  whiteBefore_ = desk_.CountWhiteOnDesk();
  blackBefore_ = desk_.CountBlackOnDesk();
  turn_ = Turn::MenRolling;
  ++roundHits_;
  if (Body* b = physics_.BodyOf(*s.man)) physics_.AddImpulse(*b, s.velocityChange, s.point);
  Emit(event::HitStruck{s.striker, s.side, s.man, s.loudness, weakened});
}

void Match::Strike(const StrikeFromPoint& s) {
  if (s.asPlanned) physics_.ForgetContacts();
  Vec3 d = s.man->Position() - s.from;
  d.y = 0;
  d = Normalize(d);
  Strike({s.striker, s.side, s.man, d * s.strength, s.man->Position(), s.loudness}, s.weakened);
}

void Match::BeginPersonDraw() {
  turn_ = Turn::PersonDrawing;
  drawing_ = true;
  drawLeft_ = kDrawSeconds;
  holdLeft_ = kHoldSeconds;
}

void Match::BeginComputerDraw(const StrikeFromPoint& plan) {
  BeginPersonDraw();
  turn_ = Turn::ComputerDrawing;
  plan_ = plan;
}

float Match::DrawnFraction() const { return 1 - std::clamp(drawLeft_ / kDrawSeconds, 0.0f, 1.0f); }

float Match::DrawSeconds() const {
  // The draw's clock keeps running down through the hold.
  return std::clamp(kDrawSeconds - drawLeft_, 0.0f, kDrawSeconds + kHoldSeconds);
}

void Match::AdvanceDraw(double dt) {
  if (!drawing_) return;
  drawLeft_ -= static_cast<float>(dt);
  if (drawLeft_ > 0) return;
  holdLeft_ -= static_cast<float>(dt);
  if (holdLeft_ >= 0) return;
  drawing_ = false;
  if (turn_ == Turn::ComputerDrawing) {
    Strike(plan_);
  } else {
    turn_ = Turn::PersonToStrike;
    Emit(event::DrawDropped{});
  }
}

void Match::StrikeNothing() {
  turn_ = Turn::MenRolling;
  ++roundHits_;
}

void Match::Step(double frameSeconds) {
  float remaining = static_cast<float>(frameSeconds);
  int k = 0;
  while (remaining > 0) {
    remaining -= physics::kStep;
    physics_.StepWorld(physics::kStep);
    if (++k >= physics::kMaxStepsPerFrame) break;
  }
}

bool Match::JudgeAtRest() {
  // Each movement count compares with the previous one, so the questions are
  // asked in this order and no more often.
  if (turn_ == Turn::MenRolling && desk_.CountMenMoving() == 0) {
    JudgeHit();
    PassTurnAfterJudgement();
    return false;
  }
  if ((turn_ == Turn::PersonToStrike || turn_ == Turn::ComputerToStrike) && RoundLeftUnjudged() &&
      desk_.CountMenMoving() == 0) {
    JudgeLateRoundEnd();
    PassTurnAfterJudgement();
    return false;
  }
  return turn_ == Turn::ComputerToStrike && desk_.CountMenMoving() == 0;
}

void Match::HandTurnToPerson() {
  turn_ = Turn::PersonToStrike;
  Emit(event::PersonToStrike{});
}

void Match::PassTurnAfterJudgement() {
  if (personToMove_ || (twoPlayers_ && !over_))
    HandTurnToPerson();
  else
    turn_ = over_ ? Turn::PersonToStrike : Turn::ComputerToStrike;
}

void Match::JudgeHit() {
  int b = desk_.CountBlackOnDesk(), w = desk_.CountWhiteOnDesk();
  bool wasPersonToMove = personToMove_;

  // Who strikes next: taking men without losing one earns another hit.
  int k;
  bool personBlack = personIsBlack();
  bool blackLost = b < blackBefore_, whiteLost = w < whiteBefore_;
  if (b == blackBefore_ && w == whiteBefore_) {
    k = 1;
    personToMove_ = !personToMove_;
    computerSeries_ = 0;
  } else if (personToMove_) {
    bool ownLost = personBlack ? blackLost : whiteLost;
    k = personBlack ? (ownLost ? 3 : 2) : (ownLost ? 5 : 4);
    personToMove_ = !ownLost;
    computerSeries_ = 0;
  } else {
    bool ownLost = personBlack ? whiteLost : blackLost;  // the computer's own colour
    k = personBlack ? (ownLost ? 7 : 6) : (ownLost ? 9 : 8);
    personToMove_ = ownLost;
    computerSeries_ = ownLost ? 0 : computerSeries_ + 1;
  }
  tally_.lastOutcome = k;
  Emit(event::HitJudged{k});

  ChargeLosses(b, w);
  JudgeRound(b, w);
  AnnounceTurn(wasPersonToMove);
  RecountAfterJudgement();
}

void Match::AnnounceTurn(bool wasPersonToMove) {
  if (!over_ && personToMove_ != wasPersonToMove)
    Emit(event::TurnChanged{personToMove_ ? Player::Person : Player::Computer});
}

void Match::RecountAfterJudgement() {
  // Counted again after a new round's set-up, so that a man leaving the desk
  // later is charged once, by the late judgement.
  blackBefore_ = desk_.CountBlackOnDesk();
  whiteBefore_ = desk_.CountWhiteOnDesk();
}

void Match::ChargeLosses(int b, int w) {
  score_.whiteLost += whiteBefore_ - w;
  score_.blackLost += blackBefore_ - b;
  if (!twoPlayers_ && humbleArmed_ && Lost(computerSide()) > kHumbledAfter) {
    humbleArmed_ = false;
    Emit(event::ComputerHumbled{});
  }
}

bool Match::RoundLeftUnjudged() const {
  return !over_ && (desk_.CountBlackOnDesk() == 0 || desk_.CountWhiteOnDesk() == 0);
}

void Match::JudgeLateRoundEnd() {
  // Nobody could strike, so the round is judged at once; whoever was to
  // strike keeps the turn.
  int b = desk_.CountBlackOnDesk(), w = desk_.CountWhiteOnDesk();
  bool wasPersonToMove = personToMove_;
  ChargeLosses(std::min(b, blackBefore_), std::min(w, whiteBefore_));
  JudgeRound(b, w);
  AnnounceTurn(wasPersonToMove);
  RecountAfterJudgement();
}

void Match::ChooseRoundStarter() {
  if (Line(Player::Computer) > kLastLineBefore) personToMove_ = true;
  if (Line(Player::Person) > kLastLineBefore) personToMove_ = false;
}

void Match::JudgeRound(int b, int w) {
  if (b == 0 && w == 0) {
    Emit(event::RoundDrawn{score_});
    ++tally_.rounds;
    ++tally_.draws;
    SetUpRound(whiteLine_, blackLine_);
    ChooseRoundStarter();
  } else if (b == 0 || w == 0) {
    Side winnerSide = b == 0 ? Side::White : Side::Black;
    bool whiteWon = winnerSide == Side::White;
    int& winner = whiteWon ? whiteLine_ : blackLine_;
    int& loser = whiteWon ? blackLine_ : whiteLine_;
    Emit(event::RoundWon{winnerSide, score_});
    ++tally_.rounds;
    ++(whiteWon ? tally_.whiteRounds : tally_.blackRounds);
    bool matchWon = false;
    if (winner + loser < kTouchingSum) {
      ++winner;
    } else if (winner >= kMatchLine) {
      matchWon = true;
      over_ = true;
      ++(whiteWon ? tally_.whiteMatchWins : tally_.blackMatchWins);
      Emit(event::MatchWon{winnerSide, score_});
    } else {
      ++winner;
      --loser;
    }
    if (!matchWon) {
      SetUpRound(whiteLine_, blackLine_);
      ChooseRoundStarter();
    }
  }
}

}  // namespace kv
