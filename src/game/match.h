// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// The match: the rules' state and every rule that changes it. It owns the
// turn, the lines, the counts and totals, and strikes the men's bodies; it
// speaks of sides, never of who plays them, and draws nothing, says nothing
// and plays no sound. What happened is told as an ordered list of events that
// the caller drains after each command.
#include <optional>
#include <vector>

#include "game/match_events.h"
#include "game/match_state.h"
#include "util/vec.h"

namespace kv {

class Desk;
class PhysicsWorld;
class Random;
class SceneObject;

class Match {
 public:
  static constexpr int kMatchLine = 7;    // a round won from this line wins the match
  static constexpr int kTouchingSum = 8;  // the rows touch when the lines add up to this
  // The cue's draw: back to full strength, then held until the draw is over.
  static constexpr float kDrawSeconds = 3.0f;
  static constexpr float kHoldSeconds = 1.0f;

  // A stroke: a velocity change given to a man at a world point.
  struct Stroke {
    ManId man;
    Vec3 velocityChange;
    Vec3 point;
    float loudness;  // of its sound, 0 to 1
  };
  // A hit away from a point through the man's centre, horizontally.
  struct StrikeFromPoint {
    ManId man;
    Vec3 from;
    float strength;
    float loudness;
    bool weakened = false;  // the computer's, in its opponent's favour
    // Planned in a copy of the world: the world forgets its contacts first, so
    // the hit plays out as it did in the copy.
    bool asPlanned = false;
  };

  Match(Desk& desk, PhysicsWorld& physics, Random& random);

  // The side that opens a match: drawn at random.
  static Side DrawOpeningSide(Random& random);

  // --- commands
  // The opening side to move, the men set up on lines 1 and 1.
  void StartMatch(Side opening, MatchRules rules);
  // The match ends unfinished: another is to begin in its place.
  void Abandon() { state_.over = true; }
  // The computer leaves or comes in the middle of a match (a friend left).
  void ChangeRules(MatchRules rules) { state_.rules = rules; }
  void SetUpRound(int whiteLine, int blackLine);
  // The one way a man is struck: a velocity change at a world point. Counts
  // what is on the desk first, so the judgement sees what the hit changed.
  void Strike(const Stroke& s, bool weakened = false);
  // The direction is taken from where the man stands when struck.
  void Strike(const StrikeFromPoint& s);
  // A stroke that met no man: the turn goes on as after a hit that changed nothing.
  void StrikeNothing();
  // One frame of the world in fixed steps; a slow frame slows the world down
  // rather than lengthening its steps.
  void Step(double frameSeconds);
  // The turn timer's judgement, once a second while the game runs: judges a
  // hit whose men have come to rest, or a round whose last man left the desk
  // after its hit was judged. True when the computer is to choose its hit now.
  bool JudgeAtRest();
  // A side has nothing to strike (the computer found no hit): the other
  // side strikes instead.
  void PassTurn(Side from);
  // The side to move begins to draw the cue; released, the hit is struck.
  void BeginDraw();
  // The computer draws its cue; at the draw's end the planned hit is struck.
  void BeginPlannedDraw(const StrikeFromPoint& plan);
  // The player let go: the draw stops where it is.
  void ReleaseDraw() { drawing_ = false; }
  // The draw in hand is given up without a stroke.
  void CancelDraw();
  // A match played on another machine: this one stands as that one's state
  // says, but for a draw in hand here, which goes on.
  void Follow(const MatchState& s);
  // This machine's stroke went to the match's host: the men roll as it tells.
  void StrokeSent() { state_.phase = Phase::Rolling; }
  bool Drawing() const { return drawing_; }
  // How far the draw has come, 0 to 1: the strength of the hit.
  float DrawnFraction() const;
  // Seconds since the draw began, up to the draw and its hold together.
  float DrawSeconds() const;
  // One frame of the draw.
  void AdvanceDraw(double dt);
  // Judges the hit now, whatever moves (developer tools and tests).
  void JudgeHit();

  std::vector<MatchEvent> TakeEvents();

  // --- the state
  const MatchState& state() const { return state_; }
  Phase phase() const { return state_.phase; }
  Side toMove() const { return state_.toMove; }
  Side opening() const { return state_.opening; }
  const MatchRules& rules() const { return state_.rules; }
  bool over() const { return state_.over; }
  int whiteLine() const { return state_.whiteLine; }
  int blackLine() const { return state_.blackLine; }
  int Line(Side s) const { return state_.Line(s); }
  const MatchScore& score() const { return state_.score; }
  int roundHits() const { return state_.roundHits; }
  int Series(Side s) const { return state_.Series(s); }
  // Men the side lost in this match.
  int Lost(Side s) const { return state_.Lost(s); }
  // Men of each side on the desk when the last hit was struck or judged.
  int whiteBefore() const { return whiteBefore_; }
  int blackBefore() const { return blackBefore_; }
  int MenOnDesk(Side s) const;
  // The computer's hit is weakened for an opponent losing badly.
  bool Handicapped(Side striker) const;

  // What the rules have seen, for self-play and the checks.
  struct Tally {
    int rounds = 0, draws = 0, whiteRounds = 0, blackRounds = 0;
    int whiteMatchWins = 0, blackMatchWins = 0;
    std::optional<event::HitJudged> lastJudged;
  };
  const Tally& tally() const { return tally_; }

  // Tests and developer tools set up positions directly.
  struct Setup {
    Side opening = Side::Black;
    Side toMove = Side::Black;
    MatchRules rules{Side::White};
    int whiteBefore = 8, blackBefore = 8;
    int computerSeries = 0;  // the series of the computer's side
  };
  void Arrange(const Setup& s);
  void SetLines(int white, int black) { state_.whiteLine = white, state_.blackLine = black; }
  void SetBefore(int white, int black) { whiteBefore_ = white, blackBefore_ = black; }
  void SetScore(MatchScore s) { state_.score = s; }
  void SetOver(bool over) { state_.over = over; }
  void SetToMove(Side s) { state_.toMove = s; }
  void SetPhase(Phase p) { state_.phase = p; }

 private:
  // A side lost its last man after the hit was judged (a man still creeping
  // then), and the round waits for a judgement no hit will bring.
  bool RoundLeftUnjudged() const;
  void JudgeLateRoundEnd();
  void PassTurnAfterJudgement();
  void JudgeRound(int blackOnDesk, int whiteOnDesk);
  void ChargeLosses(int blackOnDesk, int whiteOnDesk);
  void AnnounceTurn(Side wasToMove);
  void RecountAfterJudgement();
  void ChooseRoundStarter();
  void Emit(MatchEvent e) { events_.push_back(std::move(e)); }
  SceneObject& ManObject(ManId man) const;

  Desk& desk_;
  PhysicsWorld& physics_;
  Random& random_;

  MatchState state_;
  int whiteBefore_ = 8, blackBefore_ = 8;
  bool humbleArmed_ = true;
  Tally tally_;
  bool drawing_ = false;
  float drawLeft_ = 0, holdLeft_ = 0;
  StrikeFromPoint plan_{};
  std::vector<MatchEvent> events_;
};

}  // namespace kv
