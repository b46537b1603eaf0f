// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The match's events and state through the wire's types: every event comes
// back as it was told, a struck man as the same man.
#include "net/match_wire.h"

#include <gtest/gtest.h>

#include "game/desk.h"
#include "game/play_area_layout.h"
#include "physics/world.h"
#include "scene/scene.h"
#include "util/random.h"

namespace kv::net {
namespace {

// The host's match as the wire reads it: white opened, a friend plays black.
MatchState HostState() {
  MatchState s;
  s.opening = s.toMove = Side::White;
  s.over = false;
  return s;
}

TEST(MatchWireTest, EveryEventComesBackAsItWasTold) {
  const MatchState host = HostState();
  const MatchEvent events[] = {
      event::MatchStarted{Side::White, {}},
      event::RoundSetUp{3, 4},
      event::HitStruck{{Side::Black, 5}, 0.25f, true},
      event::HitJudged{Side::White, 2, 0},
      event::ComputerHumbled{},
      event::RoundDrawn{{3, 5}},
      event::RoundWon{Side::Black, {1, 8}},
      event::MatchWon{Side::White, {9, 2}},
      event::TurnChanged{Side::Black},
      event::TurnToStrike{Side::White},
      event::DrawDropped{},
  };
  for (const MatchEvent& e : events) {
    SCOPED_TRACE(e.index());
    const auto sent = ToWire(e, host);
    ASSERT_TRUE(sent);
    EXPECT_FALSE(Encode(Events{{*sent}}).empty());
    const auto back = FromWire(*sent, host);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->index(), e.index());
    EXPECT_EQ(ToWire(*back, host), sent);
  }
  const auto hit = FromWire(*ToWire(events[2], host), host);
  EXPECT_EQ(std::get<event::HitStruck>(*hit).man, (ManId{Side::Black, 5}));
  EXPECT_EQ(std::get<wire::HitStruck>(*ToWire(events[2], host)).man, 5);
  const auto turn = FromWire(*ToWire(events[8], host), host);
  EXPECT_EQ(std::get<event::TurnChanged>(*turn).toMove, Side::Black);

  // No man past the eighth is sent or played.
  EXPECT_FALSE(ToWire(event::HitStruck{{Side::White, 8}, 1, false}, host));
  wire::HitStruck stranger;
  stranger.man = 8;
  EXPECT_FALSE(FromWire(stranger, host));
  // A score beyond the wire's width is held at its largest.
  EXPECT_EQ(std::get<wire::RoundDrawn>(*ToWire(event::RoundDrawn{{300, 4}}, host)).score,
            (Score{255, 4}));
}

// The numbers a judged hit has always had on the wire, from the side of the
// host's person (who opened the match).
TEST(MatchWireTest, JudgedHitsKeepTheirWireNumbers) {
  struct Case {
    Side opening, striker;
    int taken, lost;
    int code;
  };
  const Side B = Side::Black, W = Side::White;
  const Case cases[] = {
      {B, B, 0, 0, 1}, {W, B, 0, 0, 1}, {B, B, 2, 0, 2}, {B, B, 1, 1, 3}, {W, W, 2, 0, 4},
      {W, W, 0, 1, 5}, {B, W, 1, 0, 6}, {B, W, 0, 2, 7}, {W, B, 3, 0, 8}, {W, B, 1, 1, 9},
  };
  for (const Case& c : cases)
    EXPECT_EQ(OutcomeCode({c.striker, c.taken, c.lost}, c.opening), c.code) << c.code;
}

TEST(MatchWireStateTest, RuleStateIsTheMatchs) {
  Scene scene;
  PhysicsWorld physics;
  BuildPlayAreaLayout(scene);
  CreateWorldBodies(scene, physics);
  Desk desk{scene, physics};
  Random random{7};
  Match match{desk, physics, random};
  match.Arrange({Side::White, Side::Black, {}});
  match.SetLines(3, 6);
  match.SetScore({300, 4});
  match.SetOver(false);
  match.SetPhase(Phase::Rolling);

  const RuleState s = RuleStateOf(match);
  EXPECT_EQ(s.turn, WireTurn::Rolling);
  EXPECT_EQ(s.personSide, Side::White);
  EXPECT_FALSE(s.personToMove);
  EXPECT_FALSE(s.over);
  EXPECT_EQ(s.whiteLine, 3);
  EXPECT_EQ(s.blackLine, 6);
  EXPECT_EQ(s.score, (Score{255, 4}));
  EXPECT_EQ(s.tally, WireTally{});
  EXPECT_FALSE(Encode(s).empty());
  // The guest follows it, sides and all.
  const MatchState followed = FollowedState(s, {});
  EXPECT_EQ(followed.opening, Side::White);
  EXPECT_EQ(followed.toMove, Side::Black);
  EXPECT_EQ(followed.phase, Phase::Rolling);
  EXPECT_EQ(followed.whiteLine, 3);
  EXPECT_EQ(followed.score, (MatchScore{255, 4}));
}

}  // namespace
}  // namespace kv::net
