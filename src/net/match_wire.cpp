// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "net/match_wire.h"

#include <algorithm>
#include <limits>

namespace kv::net {
namespace {

template <typename T>
T Held(long long v) {
  return static_cast<T>(std::clamp<long long>(v, 0, std::numeric_limits<T>::max()));
}

Score ScoreOf(const MatchScore& s) {
  return {Held<uint8_t>(s.whiteLost), Held<uint8_t>(s.blackLost)};
}
MatchScore MatchScoreOf(const Score& s) { return {s.whiteLost, s.blackLost}; }

struct ToWireVisitor {
  const ManIndexOf& manIndex;

  std::optional<WireEvent> operator()(const event::MatchStarted& e) {
    return wire::MatchStarted{e.personSide};
  }
  std::optional<WireEvent> operator()(const event::RoundSetUp& e) {
    return wire::RoundSetUp{Held<uint8_t>(e.whiteLine), Held<uint8_t>(e.blackLine)};
  }
  std::optional<WireEvent> operator()(const event::HitStruck& e) {
    const int index = manIndex(e.man);
    if (index < 0 || index >= game::kMenPerSide) return std::nullopt;
    return wire::HitStruck{e.striker, e.side, static_cast<uint8_t>(index), e.loudness, e.weakened};
  }
  std::optional<WireEvent> operator()(const event::HitJudged& e) {
    return wire::HitJudged{Held<uint8_t>(e.outcome)};
  }
  std::optional<WireEvent> operator()(const event::ComputerHumbled&) {
    return wire::ComputerHumbled{};
  }
  std::optional<WireEvent> operator()(const event::RoundDrawn& e) {
    return wire::RoundDrawn{ScoreOf(e.score)};
  }
  std::optional<WireEvent> operator()(const event::RoundWon& e) {
    return wire::RoundWon{e.winner, ScoreOf(e.score)};
  }
  std::optional<WireEvent> operator()(const event::MatchWon& e) {
    return wire::MatchWon{e.winner, ScoreOf(e.score)};
  }
  std::optional<WireEvent> operator()(const event::TurnChanged& e) {
    return wire::TurnChanged{e.toMove};
  }
  std::optional<WireEvent> operator()(const event::PersonToStrike&) {
    return wire::PersonToStrike{};
  }
  std::optional<WireEvent> operator()(const event::DrawDropped&) { return wire::DrawDropped{}; }
};

struct FromWireVisitor {
  const ManAt& manAt;

  std::optional<MatchEvent> operator()(const wire::MatchStarted& e) {
    return event::MatchStarted{e.personSide};
  }
  std::optional<MatchEvent> operator()(const wire::RoundSetUp& e) {
    return event::RoundSetUp{e.whiteLine, e.blackLine};
  }
  std::optional<MatchEvent> operator()(const wire::HitStruck& e) {
    SceneObject* man = manAt(e.side, e.man);
    if (!man) return std::nullopt;
    return event::HitStruck{e.striker, e.side, man, e.loudness, e.weakened};
  }
  std::optional<MatchEvent> operator()(const wire::HitJudged& e) {
    return event::HitJudged{e.outcome};
  }
  std::optional<MatchEvent> operator()(const wire::ComputerHumbled&) {
    return event::ComputerHumbled{};
  }
  std::optional<MatchEvent> operator()(const wire::RoundDrawn& e) {
    return event::RoundDrawn{MatchScoreOf(e.score)};
  }
  std::optional<MatchEvent> operator()(const wire::RoundWon& e) {
    return event::RoundWon{e.winner, MatchScoreOf(e.score)};
  }
  std::optional<MatchEvent> operator()(const wire::MatchWon& e) {
    return event::MatchWon{e.winner, MatchScoreOf(e.score)};
  }
  std::optional<MatchEvent> operator()(const wire::TurnChanged& e) {
    return event::TurnChanged{e.toMove};
  }
  std::optional<MatchEvent> operator()(const wire::PersonToStrike&) {
    return event::PersonToStrike{};
  }
  std::optional<MatchEvent> operator()(const wire::DrawDropped&) { return event::DrawDropped{}; }
};

}  // namespace

std::optional<WireEvent> ToWire(const MatchEvent& event, const ManIndexOf& manIndex) {
  return std::visit(ToWireVisitor{manIndex}, event);
}

std::optional<MatchEvent> FromWire(const WireEvent& event, const ManAt& manAt) {
  return std::visit(FromWireVisitor{manAt}, event);
}

RuleState RuleStateOf(const Match& match) {
  RuleState s;
  s.turn = match.turn();
  s.personSide = match.personSide();
  s.personToMove = match.personToMove();
  s.over = match.over();
  s.whiteLine = Held<uint8_t>(match.whiteLine());
  s.blackLine = Held<uint8_t>(match.blackLine());
  s.score = ScoreOf(match.score());
  s.roundHits = Held<uint16_t>(match.roundHits());
  const Match::Tally& t = match.tally();
  s.tally = {Held<uint32_t>(t.rounds),         Held<uint32_t>(t.draws),
             Held<uint32_t>(t.whiteRounds),    Held<uint32_t>(t.blackRounds),
             Held<uint32_t>(t.whiteMatchWins), Held<uint32_t>(t.blackMatchWins),
             Held<uint8_t>(t.lastOutcome)};
  return s;
}

}  // namespace kv::net
