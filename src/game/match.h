// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// The match: the rules' state and every rule that changes it. It owns the
// turn, the lines, the counts and totals, and strikes the men's bodies; it
// draws nothing, says nothing and plays no sound. What happened is told as an
// ordered list of events that the caller drains after each command.
#include <cstdint>
#include <variant>
#include <vector>

#include "game/side.h"
#include "util/vec.h"

namespace kv {

class Desk;
class PhysicsWorld;
class Random;
class SceneObject;

// The values are those `--dump-state` has always printed as "turn_state".
enum class Turn : uint8_t {
  PersonToStrike = 0,  // also between matches
  PersonDrawing = 1,
  MenRolling = 2,
  ComputerDrawing = 3,
  ComputerToStrike = 4,
};

enum class Player : uint8_t { Person, Computer };

// Men lost by each side in the match so far.
struct MatchScore {
  int whiteLost = 0, blackLost = 0;
};

namespace event {
struct MatchStarted {
  Side personSide;
};
struct RoundSetUp {
  int whiteLine, blackLine;
};
struct HitStruck {
  Player striker;
  Side side;
  SceneObject* man;
  float loudness;  // of the stroke's sound, 0 to 1
  bool weakened;   // the computer's hit, weakened in the person's favour
};
// A draw ended without a stroke: held too long.
struct DrawDropped {};
// The outcome code of a judged hit: 1 nothing changed; 2..5 the person's hit
// (black took / black lost own / white took / white lost own); 6..9 the same
// for the computer's.
struct HitJudged {
  int outcome;
};
// The computer has lost so many men that it is told it will not leave.
struct ComputerHumbled {};
struct RoundDrawn {
  MatchScore score;
};
struct RoundWon {
  Side winner;
  MatchScore score;
};
struct MatchWon {
  Side winner;
  MatchScore score;
};
// The side to move changed hands at a judgement.
struct TurnChanged {
  Player toMove;
};
// The person may strike again (after a judgement, or the computer found nothing).
struct PersonToStrike {};
}  // namespace event

using MatchEvent =
    std::variant<event::MatchStarted, event::RoundSetUp, event::HitStruck, event::HitJudged,
                 event::ComputerHumbled, event::RoundDrawn, event::RoundWon, event::MatchWon,
                 event::TurnChanged, event::PersonToStrike, event::DrawDropped>;

class Match {
 public:
  static constexpr int kMatchLine = 7;  // a round won from this line wins the match
  // The cue's draw: back to full strength, then held until the draw is over.
  static constexpr float kDrawSeconds = 3.0f;
  static constexpr float kHoldSeconds = 1.0f;

  // A stroke: a velocity change given to a man at a world point.
  struct Stroke {
    Player striker;
    Side side;
    SceneObject* man;
    Vec3 velocityChange;
    Vec3 point;
    float loudness;  // of its sound, 0 to 1
  };
  // A hit away from a point through the man's centre, horizontally.
  struct StrikeFromPoint {
    Player striker;
    Side side;
    SceneObject* man;
    Vec3 from;
    float strength;
    float loudness;
    bool weakened = false;  // the computer's, in the person's favour
    // Planned in a copy of the world: the world forgets its contacts first, so
    // the hit plays out as it did in the copy.
    bool asPlanned = false;
  };

  Match(Desk& desk, PhysicsWorld& physics, Random& random);

  // --- commands
  // Draws the person's colour and sets the men up on lines 1 and 1.
  void StartMatch();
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
  // Hands the turn to the person (the computer has nothing to strike).
  void HandTurnToPerson();
  // The person begins to draw the cue; released, the hit is struck.
  void BeginPersonDraw();
  // The computer draws its cue; at the draw's end the planned hit is struck.
  void BeginComputerDraw(const StrikeFromPoint& plan);
  // The person let go: the draw stops where it is.
  void ReleaseDraw() { drawing_ = false; }
  bool Drawing() const { return drawing_; }
  // How far the draw has come, 0 to 1: the strength of the person's hit.
  float DrawnFraction() const;
  // Seconds since the draw began, up to the draw and its hold together.
  float DrawSeconds() const;
  // One frame of the draw.
  void AdvanceDraw(double dt);
  // Sets the turn directly (developer tools and tests).
  void SetTurn(Turn t) { turn_ = t; }
  // Judges the hit now, whatever moves (developer tools and tests).
  void JudgeHit();

  std::vector<MatchEvent> TakeEvents();

  // --- the state
  Turn turn() const { return turn_; }
  Side personSide() const { return personSide_; }
  Side computerSide() const { return Opposite(personSide_); }
  bool personIsBlack() const { return personSide_ == Side::Black; }
  Side SideOf(Player p) const { return p == Player::Person ? personSide_ : computerSide(); }
  bool personToMove() const { return personToMove_; }
  Side SideToMove() const { return personToMove_ ? personSide_ : computerSide(); }
  // Two people at one machine: the second takes the computer's place under
  // the same rules, and every turn is a person's (no computer, no handicap,
  // no humbling).
  bool twoPlayers() const { return twoPlayers_; }
  void SetTwoPlayers(bool on) { twoPlayers_ = on; }
  bool over() const { return over_; }
  int whiteLine() const { return whiteLine_; }
  int blackLine() const { return blackLine_; }
  int Line(Player p) const;
  const MatchScore& score() const { return score_; }
  int computerSeries() const { return computerSeries_; }
  int roundHits() const { return roundHits_; }
  // Men of each side on the desk when the last hit was struck or judged.
  int whiteBefore() const { return whiteBefore_; }
  int blackBefore() const { return blackBefore_; }
  int MenOnDesk(Player p) const;
  // Men the side lost in this match.
  int Lost(Side s) const { return s == Side::White ? score_.whiteLost : score_.blackLost; }

  // What the rules have seen, for self-play and the checks.
  struct Tally {
    int rounds = 0, draws = 0, whiteRounds = 0, blackRounds = 0;
    int whiteMatchWins = 0, blackMatchWins = 0;
    int lastOutcome = 0;  // the outcome code of the latest judgement
  };
  const Tally& tally() const { return tally_; }

  // Tests and developer tools set up positions directly.
  struct Setup {
    Side personSide = Side::Black;
    bool personToMove = true;
    int whiteBefore = 8, blackBefore = 8;
    int computerSeries = 0;
  };
  void Arrange(const Setup& s);
  void SetLines(int white, int black) { whiteLine_ = white, blackLine_ = black; }
  void SetBefore(int white, int black) { whiteBefore_ = white, blackBefore_ = black; }
  void SetScore(MatchScore s) { score_ = s; }
  void SetOver(bool over) { over_ = over; }
  void SetPersonToMove(bool b) { personToMove_ = b; }
  // A game that shows another's match (over the network) mirrors its state.
  void SetPersonSide(Side s) { personSide_ = s; }
  void SetRoundHits(int n) { roundHits_ = n; }

 private:
  // A side lost its last man after the hit was judged (a man still creeping
  // then), and the round waits for a judgement no hit will bring.
  bool RoundLeftUnjudged() const;
  void JudgeLateRoundEnd();
  void PassTurnAfterJudgement();
  void JudgeRound(int blackOnDesk, int whiteOnDesk);
  void ChargeLosses(int blackOnDesk, int whiteOnDesk);
  void AnnounceTurn(bool wasPersonToMove);
  void RecountAfterJudgement();
  void ChooseRoundStarter();
  void Emit(MatchEvent e) { events_.push_back(std::move(e)); }

  Desk& desk_;
  PhysicsWorld& physics_;
  Random& random_;

  Turn turn_ = Turn::PersonToStrike;
  Side personSide_ = Side::Black;
  int whiteLine_ = 1, blackLine_ = 1;
  int whiteBefore_ = 8, blackBefore_ = 8;
  MatchScore score_;
  bool over_ = true;
  bool personToMove_ = true;
  int computerSeries_ = 0;
  int roundHits_ = 0;
  bool humbleArmed_ = true;
  bool twoPlayers_ = false;
  Tally tally_;
  bool drawing_ = false;
  float drawLeft_ = 0, holdLeft_ = 0;
  StrikeFromPoint plan_{};
  std::vector<MatchEvent> events_;
};

}  // namespace kv
