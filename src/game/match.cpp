// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "game/match.h"

#include <algorithm>

#include "ai/hit_strength.h"
#include "game/desk.h"
#include "physics/physics_constants.h"
#include "physics/world.h"
#include "scene/scene_object.h"
#include "util/random.h"

namespace kv {

namespace {
// Commands change state_ and queue events in events_, in the order things happened, until
// TakeEvents hands them over. A hit goes from Strike, which notes the men on the desk and sets the
// phase to Rolling, through Step, which moves the world, to JudgeAtRest, which calls JudgeHit once
// nothing moves. Judging compares the desk with whiteBefore_ and blackBefore_, charges the losses,
// settles the round and then counts again, so those two counts must be current before anything can
// push a man off. A cue draw runs beside this through AdvanceDraw and ends in a stroke or is
// dropped.
constexpr int kHumbledAfter = 100;  // men the computer loses before it is told off
constexpr int kLastLineBefore = 6;  // a side beyond this line has not long to go
}  // namespace

Match::Match(Desk& desk, PhysicsWorld& physics, Random& random)
    : desk_(desk), physics_(physics), random_(random) {}

Side Match::DrawOpeningSide(Random& random) {
  return random.Int(2) > 0 ? Side::Black : Side::White;
}

std::vector<MatchEvent> Match::TakeEvents() {
  std::vector<MatchEvent> taken;
  taken.swap(events_);
  return taken;
}

int Match::MenOnDesk(Side s) const {
  return s == Side::White ? desk_.CountWhiteOnDesk() : desk_.CountBlackOnDesk();
}

// The opponent's losses, line and men left are weighed against the striker's own series.
bool Match::Handicapped(Side striker) const {
  Side other = Opposite(striker);
  return IsHandicapped(Lost(other), Line(other), Series(striker), MenOnDesk(other));
}

SceneObject& Match::ManObject(ManId man) const { return desk_.Men(man.side).Child(man.index); }

// The given series goes to the computer's side, or without a computer to the side that did not
// open; the other side's series becomes zero.
void Match::Arrange(const Setup& s) {
  state_.opening = s.opening;
  state_.toMove = s.toMove;
  state_.rules = s.rules;
  whiteBefore_ = s.whiteBefore;
  blackBefore_ = s.blackBefore;
  state_.series = {};
  state_.series[static_cast<int>(s.rules.computerSide.value_or(Opposite(s.opening)))] =
      s.computerSeries;
}

void Match::StartMatch(Side opening, MatchRules rules) {
  state_.over = false;
  state_.score = {};
  state_.series = {};
  state_.opening = state_.toMove = opening;
  state_.rules = rules;
  Emit(event::MatchStarted{opening, rules});
  SetUpRound(1, 1);
  state_.phase = Phase::ToStrike;
  state_.plannedDraw = false;
  humbleArmed_ = true;
}

void Match::SetUpRound(int whiteLine, int blackLine) {
  state_.whiteLine = whiteLine;
  state_.blackLine = blackLine;
  state_.roundHits = 0;
  drawing_ = false;  // the men are set up anew: no hit is drawn at them
  desk_.SetUpMen(whiteLine, blackLine);
  Emit(event::RoundSetUp{whiteLine, blackLine});
}

void Match::Strike(const Stroke& s, bool weakened) {
  whiteBefore_ = desk_.CountWhiteOnDesk();
  blackBefore_ = desk_.CountBlackOnDesk();
  state_.phase = Phase::Rolling;
  state_.plannedDraw = false;
  ++state_.roundHits;
  // A man without a body gets no push, yet the hit still counts and the phase is Rolling, so it is
  // judged like any other.
  if (Body* b = physics_.BodyOf(ManObject(s.man)))
    physics_.AddImpulse(*b, s.velocityChange, s.point);
  Emit(event::HitStruck{s.man, s.loudness, weakened});
}

void Match::Strike(const StrikeFromPoint& s) {
  if (s.asPlanned) physics_.ForgetContacts();
  const SceneObject& man = ManObject(s.man);
  Vec3 d = man.Position() - s.from;
  // Height is dropped before normalizing, so the push is level and its length is exactly the
  // strength. From (0, 2, 0) to a man at (3, 1, 4) the direction is (0.6, 0, 0.8), and strength 10
  // gives (6, 0, 8).
  d.y = 0;
  d = Normalize(d);
  Strike({s.man, d * s.strength, man.Position(), s.loudness}, s.weakened);
}

void Match::BeginDraw() {
  state_.phase = Phase::Drawing;
  state_.plannedDraw = false;
  drawing_ = true;
  drawLeft_ = kDrawSeconds;
  holdLeft_ = kHoldSeconds;
}

void Match::BeginPlannedDraw(const StrikeFromPoint& plan) {
  BeginDraw();
  state_.plannedDraw = true;
  plan_ = plan;
}

void Match::CancelDraw() {
  state_.phase = Phase::ToStrike;
  state_.plannedDraw = false;
}

void Match::Follow(const MatchState& s) {
  // Both tests are needed: a released draw leaves the phase at Drawing with drawing_ false, and
  // then the incoming phase must win.
  bool drawingHere = state_.phase == Phase::Drawing && drawing_;
  state_ = s;
  if (drawingHere) state_.phase = Phase::Drawing;
}

float Match::DrawnFraction() const { return 1 - std::clamp(drawLeft_ / kDrawSeconds, 0.0f, 1.0f); }

float Match::DrawSeconds() const {
  // The draw's clock keeps running down through the hold.
  return std::clamp(kDrawSeconds - drawLeft_, 0.0f, kDrawSeconds + kHoldSeconds);
}

void Match::AdvanceDraw(double dt) {
  if (!drawing_) return;
  // The frame that ends the draw is also charged in full to the hold: with 0.1 left and a frame of
  // 0.25, drawLeft_ becomes -0.15 and holdLeft_ falls from 1 to 0.75.
  drawLeft_ -= static_cast<float>(dt);
  if (drawLeft_ > 0) return;
  holdLeft_ -= static_cast<float>(dt);
  if (holdLeft_ >= 0) return;
  drawing_ = false;
  // Only a planned draw strikes by itself; one held too long is dropped, and the same side may
  // draw again.
  if (state_.phase == Phase::Drawing && state_.plannedDraw) {
    Strike(plan_);
  } else {
    CancelDraw();
    Emit(event::DrawDropped{});
  }
}

void Match::StrikeNothing() {
  state_.phase = Phase::Rolling;
  state_.plannedDraw = false;
  ++state_.roundHits;
}

void Match::Step(double frameSeconds) {
  float remaining = static_cast<float>(frameSeconds);
  int k = 0;
  while (remaining > 0) {
    // Subtracting before the test rounds up: a frame worth two and a half steps runs three. Time
    // beyond the step limit is discarded, not carried over.
    remaining -= physics::kStep;
    physics_.StepWorld(physics::kStep);
    if (++k >= physics::kMaxStepsPerFrame) break;
  }
}

bool Match::JudgeAtRest() {
  // Each movement count compares with the previous one, so the questions are
  // asked in this order and no more often.
  if (state_.phase == Phase::Rolling && desk_.CountMenMoving() == 0) {
    JudgeHit();
    PassTurnAfterJudgement();
    // Even if the judgement gives the computer the turn, it is told to choose only on a later
    // call.
    return false;
  }
  if (state_.phase == Phase::ToStrike && RoundLeftUnjudged() && desk_.CountMenMoving() == 0) {
    JudgeLateRoundEnd();
    PassTurnAfterJudgement();
    return false;
  }
  return state_.ComputerToStrike() && desk_.CountMenMoving() == 0;
}

void Match::PassTurn(Side from) {
  state_.toMove = Opposite(from);
  state_.phase = Phase::ToStrike;
  state_.plannedDraw = false;
  Emit(event::TurnToStrike{state_.toMove});
}

void Match::PassTurnAfterJudgement() {
  state_.phase = Phase::ToStrike;
  state_.plannedDraw = false;
  // After the match only the side that opened it is offered the desk again.
  bool offered = state_.over ? state_.toMove == state_.opening : !state_.IsComputers(state_.toMove);
  if (offered) Emit(event::TurnToStrike{state_.toMove});
}

void Match::JudgeHit() {
  int b = desk_.CountBlackOnDesk(), w = desk_.CountWhiteOnDesk();
  Side striker = state_.toMove;
  int blackLost = blackBefore_ - b, whiteLost = whiteBefore_ - w;
  bool strikerBlack = striker == Side::Black;
  event::HitJudged judged{striker, strikerBlack ? whiteLost : blackLost,
                          strikerBlack ? blackLost : whiteLost};

  // Who strikes next: taking men without losing one earns another hit.
  bool kept = !judged.ChangedNothing() && judged.lost <= 0;
  if (!kept) state_.toMove = Opposite(striker);
  int& series = state_.series[static_cast<int>(striker)];
  series = kept ? series + 1 : 0;
  state_.series[static_cast<int>(Opposite(striker))] = 0;
  tally_.lastJudged = judged;
  Emit(judged);

  // Losses are charged before the round is judged, so the round's events carry the new score. The
  // turn is announced last because a new round may change who begins.
  ChargeLosses(b, w);
  JudgeRound(b, w);
  AnnounceTurn(striker);
  RecountAfterJudgement();
}

void Match::AnnounceTurn(Side wasToMove) {
  if (!state_.over && state_.toMove != wasToMove) Emit(event::TurnChanged{state_.toMove});
}

void Match::RecountAfterJudgement() {
  // Counted again after a new round's set-up, so that a man leaving the desk
  // later is charged once, by the late judgement.
  blackBefore_ = desk_.CountBlackOnDesk();
  whiteBefore_ = desk_.CountWhiteOnDesk();
}

void Match::ChargeLosses(int b, int w) {
  state_.score.whiteLost += whiteBefore_ - w;
  state_.score.blackLost += blackBefore_ - b;
  const std::optional<Side>& computer = state_.rules.computerSide;
  // The flag limits this to once a match, at the first charge that brings the total above 100;
  // StartMatch arms it again.
  if (computer && humbleArmed_ && Lost(*computer) > kHumbledAfter) {
    humbleArmed_ = false;
    Emit(event::ComputerHumbled{});
  }
}

bool Match::RoundLeftUnjudged() const {
  return !state_.over && (desk_.CountBlackOnDesk() == 0 || desk_.CountWhiteOnDesk() == 0);
}

void Match::JudgeLateRoundEnd() {
  // Nobody could strike, so the round is judged at once; whoever was to
  // strike keeps the turn.
  int b = desk_.CountBlackOnDesk(), w = desk_.CountWhiteOnDesk();
  Side was = state_.toMove;
  // The smaller count is used so that a desk holding more men than before charges nothing instead
  // of lowering the score.
  ChargeLosses(std::min(b, blackBefore_), std::min(w, whiteBefore_));
  JudgeRound(b, w);
  AnnounceTurn(was);
  RecountAfterJudgement();
}

void Match::ChooseRoundStarter() {
  // A side close to losing the match begins the round against it.
  Side opening = state_.opening, other = Opposite(opening);
  if (Line(other) > kLastLineBefore) state_.toMove = opening;
  if (Line(opening) > kLastLineBefore) state_.toMove = other;
}

void Match::JudgeRound(int b, int w) {
  if (b == 0 && w == 0) {
    Emit(event::RoundDrawn{state_.score});
    ++tally_.rounds;
    ++tally_.draws;
    SetUpRound(state_.whiteLine, state_.blackLine);
    ChooseRoundStarter();
  } else if (b == 0 || w == 0) {
    Side winnerSide = b == 0 ? Side::White : Side::Black;
    bool whiteWon = winnerSide == Side::White;
    int& winner = whiteWon ? state_.whiteLine : state_.blackLine;
    int& loser = whiteWon ? state_.blackLine : state_.whiteLine;
    Emit(event::RoundWon{winnerSide, state_.score});
    ++tally_.rounds;
    ++(whiteWon ? tally_.whiteRounds : tally_.blackRounds);
    // Asked before the lines move, since the answer depends on the line the round was won from.
    bool matchWon = state_.RoundWinsMatch(winnerSide);
    if (matchWon) {
      state_.over = true;
      ++(whiteWon ? tally_.whiteMatchWins : tally_.blackMatchWins);
      Emit(event::MatchWon{winnerSide, state_.score});
    } else if (winner + loser < kTouchingSum) {
      ++winner;
    } else {
      ++winner;
      --loser;
    }
    // A won match keeps its lines and men as they stand until another round is set up.
    if (!matchWon) {
      SetUpRound(state_.whiteLine, state_.blackLine);
      ChooseRoundStarter();
    }
  }
}

}  // namespace kv
