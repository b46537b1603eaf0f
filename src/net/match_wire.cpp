// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "net/match_wire.h"

#include <algorithm>
#include <limits>

namespace kv::net {
namespace {

// Translates the match's events and rule state to their wire forms and back. ToWire and FromWire
// visit the event, and the visitor's overload for its type builds the twin, reading the given
// match state for what depends on who opened or who is to move. Both ends must therefore agree on
// the opening side before such events are read; FollowedState is what carries it over. On the way
// out Held narrows counts by clamping: as uint8_t, 300 becomes 255 and -1 becomes 0.
template <typename T>
T Held(long long v) {
  return static_cast<T>(std::clamp<long long>(v, 0, std::numeric_limits<T>::max()));
}

Score ScoreOf(const MatchScore& s) {
  return {Held<uint8_t>(s.whiteLost), Held<uint8_t>(s.blackLost)};
}
MatchScore MatchScoreOf(const Score& s) { return {s.whiteLost, s.blackLost}; }

// The person is whoever plays the opening side: if White opened, White goes out as HostPerson and
// Black as HostOpponent. SideOf undoes this as long as its state has the same opening side.
WirePlayer PlayerOf(Side side, const MatchState& host) {
  return side == host.opening ? WirePlayer::HostPerson : WirePlayer::HostOpponent;
}
Side SideOf(WirePlayer p, const MatchState& followed) {
  return p == WirePlayer::HostPerson ? followed.opening : Opposite(followed.opening);
}

// Each event's fields as sent, and as told back. Which struct twins which
// event is EventKinds'; ToWire and FromWire hold these to it.
struct ToWireVisitor {
  const MatchState& host;

  wire::MatchStarted operator()(const event::MatchStarted& e) {
    return wire::MatchStarted{e.opening};
  }
  wire::RoundSetUp operator()(const event::RoundSetUp& e) {
    return wire::RoundSetUp{Held<uint8_t>(e.whiteLine), Held<uint8_t>(e.blackLine)};
  }
  std::optional<wire::HitStruck> operator()(const event::HitStruck& e) {
    // Tested before the cast to uint8_t, which would turn an index of -1 into 255. The event is
    // then not sent at all.
    if (e.man.index < 0 || e.man.index >= game::kMenPerSide) return std::nullopt;
    // Unlike PlayerOf, this goes by whether the computer plays the man's side, not by who opened.
    WirePlayer striker =
        host.IsComputers(e.man.side) ? WirePlayer::HostOpponent : WirePlayer::HostPerson;
    return wire::HitStruck{striker, e.man.side, static_cast<uint8_t>(e.man.index), e.loudness,
                           e.weakened};
  }
  wire::HitJudged operator()(const event::HitJudged& e) {
    return wire::HitJudged{OutcomeCode(e, host.opening)};
  }
  wire::ComputerHumbled operator()(const event::ComputerHumbled&) {
    return wire::ComputerHumbled{};
  }
  wire::RoundDrawn operator()(const event::RoundDrawn& e) {
    return wire::RoundDrawn{ScoreOf(e.score)};
  }
  wire::RoundWon operator()(const event::RoundWon& e) {
    return wire::RoundWon{e.winner, ScoreOf(e.score)};
  }
  wire::MatchWon operator()(const event::MatchWon& e) {
    return wire::MatchWon{e.winner, ScoreOf(e.score)};
  }
  wire::TurnChanged operator()(const event::TurnChanged& e) {
    return wire::TurnChanged{PlayerOf(e.toMove, host)};
  }
  wire::PersonToStrike operator()(const event::TurnToStrike&) { return wire::PersonToStrike{}; }
  wire::DrawDropped operator()(const event::DrawDropped&) { return wire::DrawDropped{}; }
};

struct FromWireVisitor {
  const MatchState& followed;

  event::MatchStarted operator()(const wire::MatchStarted& e) {
    // Between friends neither side is the computer's.
    return event::MatchStarted{e.personSide, {}};
  }
  event::RoundSetUp operator()(const wire::RoundSetUp& e) {
    return event::RoundSetUp{e.whiteLine, e.blackLine};
  }
  std::optional<event::HitStruck> operator()(const wire::HitStruck& e) {
    // The index comes from the other machine, so it is checked before it names a man.
    if (e.man >= game::kMenPerSide) return std::nullopt;
    return event::HitStruck{{e.side, e.man}, e.loudness, e.weakened};
  }
  event::HitJudged operator()(const wire::HitJudged& e) {
    int k = e.outcome;
    // This code does not say who struck, so the striker is taken to be the side not to move. That
    // fits only a followed state in which the turn has already passed on.
    if (k <= 1) return event::HitJudged{Opposite(followed.toMove), 0, 0};
    // Odd codes from 3 up are losses, even ones takings; 2 to 5 belong to the opening side. With
    // White opening, 7 reads as Black's hit that lost men.
    bool lost = k % 2 == 1;
    Side striker = k <= 5 ? followed.opening : Opposite(followed.opening);
    return event::HitJudged{striker, lost ? 0 : 1, lost ? 1 : 0};
  }
  event::ComputerHumbled operator()(const wire::ComputerHumbled&) {
    return event::ComputerHumbled{};
  }
  event::RoundDrawn operator()(const wire::RoundDrawn& e) {
    return event::RoundDrawn{MatchScoreOf(e.score)};
  }
  event::RoundWon operator()(const wire::RoundWon& e) {
    return event::RoundWon{e.winner, MatchScoreOf(e.score)};
  }
  event::MatchWon operator()(const wire::MatchWon& e) {
    return event::MatchWon{e.winner, MatchScoreOf(e.score)};
  }
  event::TurnChanged operator()(const wire::TurnChanged& e) {
    return event::TurnChanged{SideOf(e.toMove, followed)};
  }
  event::TurnToStrike operator()(const wire::PersonToStrike&) {
    // The message names no side, so the followed state must already show whose turn it is.
    return event::TurnToStrike{followed.toMove};
  }
  event::DrawDropped operator()(const wire::DrawDropped&) { return event::DrawDropped{}; }
};

}  // namespace

uint8_t OutcomeCode(const event::HitJudged& judged, Side opening) {
  if (judged.ChangedNothing()) return kFirstOutcome;
  // A loss outweighs a taking: a hit that did both is coded as lost, and the taking does not
  // travel.
  bool ownLost = judged.lost > 0;
  bool openingBlack = opening == Side::Black;
  int k = openingBlack ? (ownLost ? 3 : 2) : (ownLost ? 5 : 4);
  // If White opened and Black struck and lost a man, k is 5 and 9 is sent; FromWire reads 9 as the
  // other side's loss.
  return static_cast<uint8_t>(judged.striker == opening ? k : k + 4);
}

std::optional<WireEvent> ToWire(const MatchEvent& event, const MatchState& host) {
  return std::visit(
      [&]<typename Event>(const Event& e) -> std::optional<WireEvent> {
        // Sending an event as any struct but its twin does not compile.
        std::optional<EventKinds::WireOf<Event>> sent = ToWireVisitor{host}(e);
        // Only a struck hit can come back empty; the other overloads return a plain struct, which
        // the optional wraps.
        if (!sent) return std::nullopt;
        return *std::move(sent);
      },
      event);
}

std::optional<MatchEvent> FromWire(const WireEvent& event, const MatchState& followed) {
  return std::visit(
      [&]<typename Wire>(const Wire& e) -> std::optional<MatchEvent> {
        std::optional<EventKinds::EventOf<Wire>> told = FromWireVisitor{followed}(e);
        if (!told) return std::nullopt;
        return *std::move(told);
      },
      event);
}

RuleState RuleStateOf(const Match& match) {
  const MatchState& m = match.state();
  RuleState s;
  // The cast holds only while WireTurn numbers the turns as TurnCode does.
  s.turn = static_cast<WireTurn>(TurnCode(m));
  s.personSide = m.opening;
  s.personToMove = m.toMove == m.opening;
  s.over = m.over;
  s.whiteLine = Held<uint8_t>(m.whiteLine);
  s.blackLine = Held<uint8_t>(m.blackLine);
  s.score = ScoreOf(m.score);
  s.roundHits = Held<uint16_t>(m.roundHits);
  const Match::Tally& t = match.tally();
  // Filled by position, so the order here must follow the wire tally's fields. The closing 0 means
  // no hit has been judged yet; OutcomeCode's own numbers start at 1.
  s.tally = {Held<uint32_t>(t.rounds),
             Held<uint32_t>(t.draws),
             Held<uint32_t>(t.whiteRounds),
             Held<uint32_t>(t.blackRounds),
             Held<uint32_t>(t.whiteMatchWins),
             Held<uint32_t>(t.blackMatchWins),
             t.lastJudged ? OutcomeCode(*t.lastJudged, m.opening) : uint8_t{0}};
  return s;
}

// The state is taken by value, so fields not assigned below keep what the caller passed in and the
// caller's own copy stays as it was until it stores the result.
MatchState FollowedState(const RuleState& sent, MatchState followed) {
  // Every turn but Rolling is followed as ToStrike.
  followed.phase = sent.turn == WireTurn::Rolling ? Phase::Rolling : Phase::ToStrike;
  followed.plannedDraw = false;
  followed.opening = sent.personSide;
  // Sent as person or not, and turned back into a side here: personSide Black with personToMove
  // false gives White.
  followed.toMove = sent.personToMove ? sent.personSide : Opposite(sent.personSide);
  // Reset to the defaults, as MatchStarted does, so the followed match has no computer side.
  followed.rules = {};
  followed.over = sent.over;
  followed.whiteLine = sent.whiteLine;
  followed.blackLine = sent.blackLine;
  followed.score = MatchScoreOf(sent.score);
  followed.roundHits = sent.roundHits;
  return followed;
}

}  // namespace kv::net
