// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "game/match_state.h"

#include "game/match.h"
#include "util/overloaded.h"

namespace kv {

// Both tests must hold: a winner already on the last line does not take the match while the rows
// are still apart.
bool MatchState::RoundWinsMatch(Side winner) const {
  // Once the rows touch, a round moves both lines; from the last line it ends the match.
  int won = Line(winner), lost = Line(Opposite(winner));
  return won + lost >= Match::kTouchingSum && won >= Match::kMatchLine;
}

// Between matches over is set, so ComputerToStrike() is false and the code is 0 even when toMove
// is the computer's side.
int TurnCode(const MatchState& s) {
  switch (s.phase) {
    case Phase::Rolling: return 2;
    case Phase::Drawing: return s.plannedDraw ? 3 : 1;
    case Phase::ToStrike: return s.ComputerToStrike() ? 4 : 0;
  }
  return 0;
}

// The visitor handles each event type, so a type added to MatchEvent does not compile until it has
// a handler here. No event sets Phase::Drawing; that phase has to be set by other means.
void Apply(MatchState& s, const MatchEvent& e) {
  std::visit(Overloaded{
                 [&](const event::MatchStarted& m) {
                   s.opening = s.toMove = m.opening;
                   s.rules = m.rules;
                   s.over = false;
                   s.score = {};
                   s.series = {};
                   s.phase = Phase::ToStrike;
                 },
                 [&](const event::RoundSetUp& r) {
                   s.whiteLine = r.whiteLine;
                   s.blackLine = r.blackLine;
                   s.roundHits = 0;
                 },
                 [&](const event::HitStruck&) {
                   s.phase = Phase::Rolling;
                   s.plannedDraw = false;
                   ++s.roundHits;
                 },
                 [&](const event::HitJudged& j) {
                   // White striking with taken 2 and lost 1 adds 2 to blackLost and 1 to
                   // whiteLost.
                   s.phase = Phase::ToStrike;
                   (j.striker == Side::White ? s.score.whiteLost : s.score.blackLost) += j.lost;
                   (j.striker == Side::White ? s.score.blackLost : s.score.whiteLost) += j.taken;
                   // lost is below zero when a man came back to the desk, so taken 0 with lost -1
                   // still lengthens the series.
                   bool kept = !j.ChangedNothing() && j.lost <= 0;
                   int& own = s.series[static_cast<int>(j.striker)];
                   own = kept ? own + 1 : 0;
                   s.series[static_cast<int>(Opposite(j.striker))] = 0;
                 },
                 [&](const event::ComputerHumbled&) {},
                 [&](const event::RoundDrawn& d) { s.score = d.score; },
                 [&](const event::RoundWon& r) { s.score = r.score; },
                 [&](const event::MatchWon& m) {
                   s.score = m.score;
                   s.over = true;
                 },
                 [&](const event::TurnChanged& t) { s.toMove = t.toMove; },
                 [&](const event::TurnToStrike& t) {
                   // Sets the side as well as the phase, so it does not rely on a TurnChanged
                   // before it.
                   s.toMove = t.side;
                   s.phase = Phase::ToStrike;
                 },
                 [&](const event::DrawDropped&) {
                   // No hit is counted and toMove stays, so the same side may strike again.
                   s.phase = Phase::ToStrike;
                   s.plannedDraw = false;
                 },
             },
             e);
}

}  // namespace kv
