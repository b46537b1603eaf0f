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
#include "scene/scene_object.h"
#include "util/random.h"

namespace kv::net {
namespace {

struct MatchWireTest : ::testing::Test {
  std::array<SceneObject, kWireMen> men;  // white 0..7, then black 0..7
  SceneObject stranger;
  ManIndexOf indexOf = [this](const SceneObject* man) {
    for (int i = 0; i < kWireMen; ++i)
      if (&men[i] == man) return i % game::kMenPerSide;
    return -1;
  };
  ManAt manAt = [this](Side side, int index) {
    return &men[(side == Side::Black) * game::kMenPerSide + index];
  };
};

TEST_F(MatchWireTest, EveryEventComesBackAsItWasTold) {
  const MatchEvent events[] = {
      event::MatchStarted{Side::White},
      event::RoundSetUp{2, Match::kMatchLine},
      event::HitStruck{Player::Computer, Side::Black, &men[13], 0.25f, true},
      event::HitJudged{6},
      event::ComputerHumbled{},
      event::RoundDrawn{{3, 5}},
      event::RoundWon{Side::Black, {1, 8}},
      event::MatchWon{Side::White, {9, 2}},
      event::TurnChanged{Player::Computer},
      event::PersonToStrike{},
      event::DrawDropped{},
  };
  for (const MatchEvent& e : events) {
    SCOPED_TRACE(e.index());
    const auto sent = ToWire(e, indexOf);
    ASSERT_TRUE(sent);
    EXPECT_FALSE(Encode(Events{{*sent}}).empty());
    const auto back = FromWire(*sent, manAt);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->index(), e.index());
    EXPECT_EQ(ToWire(*back, indexOf), sent);
  }
  const auto hit = FromWire(*ToWire(events[2], indexOf), manAt);
  EXPECT_EQ(std::get<event::HitStruck>(*hit).man, &men[13]);
  EXPECT_EQ(std::get<wire::HitStruck>(*ToWire(events[2], indexOf)).man, 5);

  // What is no man is not sent, and a man not found is not played.
  EXPECT_FALSE(ToWire(event::HitStruck{Player::Person, Side::White, &stranger, 1, false}, indexOf));
  EXPECT_FALSE(FromWire(wire::HitStruck{}, [](Side, int) -> SceneObject* { return nullptr; }));
  // A score beyond the wire's width is held at its largest.
  EXPECT_EQ(std::get<wire::RoundDrawn>(*ToWire(event::RoundDrawn{{300, 4}}, indexOf)).score,
            (Score{255, 4}));
}

TEST(MatchWireStateTest, RuleStateIsTheMatchs) {
  Scene scene;
  PhysicsWorld physics;
  BuildPlayAreaLayout(scene);
  CreateWorldBodies(scene, physics);
  Desk desk{scene, physics};
  Random random{7};
  Match match{desk, physics, random};
  match.Arrange({Side::White, false});
  match.SetLines(3, 6);
  match.SetScore({300, 4});
  match.SetOver(false);
  match.SetTurn(Turn::MenRolling);

  const RuleState s = RuleStateOf(match);
  EXPECT_EQ(s.turn, Turn::MenRolling);
  EXPECT_EQ(s.personSide, Side::White);
  EXPECT_FALSE(s.personToMove);
  EXPECT_FALSE(s.over);
  EXPECT_EQ(s.whiteLine, 3);
  EXPECT_EQ(s.blackLine, 6);
  EXPECT_EQ(s.score, (Score{255, 4}));
  EXPECT_EQ(s.tally, WireTally{});
  EXPECT_FALSE(Encode(s).empty());
}

}  // namespace
}  // namespace kv::net
