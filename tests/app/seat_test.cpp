// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The opponent chosen puts a seat on the side the home seat does not play,
// and the match is played under the rules that seat brings.
#include "app/seat.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/player_files.h"
#include "game_fixture.h"

namespace kv {
namespace {

TEST(Seats, TheOpponentChosenTakesTheOtherSide) {
  struct Case {
    Opponent chosen;
    bool awayLocal, awayComputer;
  };
  const Case cases[] = {
      {Opponent::Easy, false, true},
      {Opponent::Hard, false, true},
      {Opponent::TwoPlayers, true, false},
      {Opponent::Normal, false, true},
  };
  test::StartedGame started;
  Game& game = started.game;
  for (const Case& c : cases) {
    SCOPED_TRACE(OpponentName(c.chosen));
    game.opponentChoice.Choose(c.chosen);  // between matches: at once
    game.StartNewMatch();
    Side home = game.HomeSide(), away = Opposite(home);
    EXPECT_TRUE(game.SeatOf(home).TakesLocalInput());
    EXPECT_EQ(game.SeatOf(away).TakesLocalInput(), c.awayLocal);
    EXPECT_EQ(game.SeatOf(away).IsComputer(), c.awayComputer);
    EXPECT_EQ(game.match.rules().computerSide,
              c.awayComputer ? std::optional<Side>(away) : std::nullopt);
    game.match.Abandon();
  }
}

// A host's match in play, opened by white, as a guest first learns it.
MatchState HostsMatch(Side toMove) {
  MatchState s;
  s.opening = Side::White;
  s.toMove = toMove;
  s.over = false;
  return s;
}

// Every kind of player, seated as the game seats it, against a started
// match: who sits on each side, who runs the rules, and whose strikes count.
TEST(Seats, EachKindOfPlayerSitsAndRunsTheMatchAsItShould) {
  enum class Kind { Computer, TwoPlayers, Friend, Host };
  struct Case {
    const char* name;
    Kind kind;
    bool awayLocal, awayComputer, rulesHere, friendMayStrike;
    Opponent played;
    const char* record;  // where the statistics count its rounds; none: not counted
  };
  const Case cases[] = {
      {"the computer", Kind::Computer, false, true, true, false, Opponent::Hard, "computer_hard"},
      {"two players", Kind::TwoPlayers, true, false, true, false, Opponent::TwoPlayers,
       "two_players"},
      // The host's friend strikes over the network; the host's rules judge.
      {"a friend", Kind::Friend, false, false, true, true, Opponent::TwoPlayers, nullptr},
      // The guest shows the host's match: the host runs the rules.
      {"the host", Kind::Host, false, false, false, false, Opponent::TwoPlayers, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::StartedGame run;
    Game& game = run.game;
    std::ostringstream err;
    PlayerFiles files(PlayerFolders{}, err);  // kept in memory
    game.files = &files;
    switch (c.kind) {
      case Kind::Computer: game.opponentChoice.Choose(Opponent::Hard); break;
      case Kind::TwoPlayers: game.opponentChoice.Choose(Opponent::TwoPlayers); break;
      case Kind::Friend: game.seats.remote.Act({FriendEvent::Kind::Joined}); break;
      case Kind::Host:
        game.match.Abandon();
        game.seats.remote.FollowHost(true);
        // The host's match, as its first events tell it.
        game.match.Follow(HostsMatch(Side::White));
        break;
    }
    if (c.kind != Kind::Friend && c.kind != Kind::Host) game.StartNewMatch();
    run.RunSeconds(3);  // the men set up come to rest

    Side home = game.HomeSide(), away = Opposite(home);
    EXPECT_EQ(home, c.rulesHere ? game.match.opening() : Opposite(game.match.opening()));
    EXPECT_TRUE(game.SeatOf(home).TakesLocalInput());
    EXPECT_EQ(game.SeatOf(away).TakesLocalInput(), c.awayLocal);
    EXPECT_EQ(game.SeatOf(away).IsComputer(), c.awayComputer);
    EXPECT_EQ(game.seats.Played(), c.played);
    // The handicap and the texts that speak of the computer go with its seat.
    EXPECT_EQ(game.match.rules().computerSide,
              c.awayComputer ? std::optional<Side>(away) : std::nullopt);
    EXPECT_EQ(game.seats.Referee().StartsMatches(), c.rulesHere);

    // A match with a friend over the network is no record's.
    game.ApplyMatchEvent(event::RoundWon{away, {8, 0}});
    const auto& records = files.statistics.statistics().opponents;
    int counted = 0;
    for (const auto& [name, record] : records) counted += record.roundsWon + record.roundsLost;
    EXPECT_EQ(counted, c.record ? 1 : 0);
    if (c.record) EXPECT_TRUE(records.contains(c.record));

    // The other side to strike: only the host's friend strikes it from afar.
    game.match.SetToMove(away);
    game.match.SetPhase(Phase::ToStrike);
    std::string why;
    EXPECT_EQ(game.seats.remote.MayStrike(0, why), c.friendMayStrike) << why;

    // A new match is begun here only where the rules run.
    int started = 0;
    game.followers.Follow([&](const MatchEvent& e, const MatchState&) {
      started += std::holds_alternative<event::MatchStarted>(e);
    });
    game.match.Abandon();
    game.StartNewMatch();
    EXPECT_EQ(started, c.rulesHere ? 1 : 0);
    game.files = nullptr;
  }
}

// A guest's drawn stroke goes to the host, naming the man and the draw; the
// guest's own world strikes nothing.
TEST(Seats, AGuestsStrokeGoesToTheHost) {
  test::StartedGame started;
  Game& game = started.game;
  game.match.Abandon();
  game.seats.remote.FollowHost(true);
  game.match.Follow(HostsMatch(Side::Black));
  started.RunSeconds(3);
  SceneObject& man = game.desk.Men(game.HomeSide()).Child(5);
  game.scene.camera.target = &man;
  struct Sent {
    int man = -1;
    Vec3 direction;
    float seconds = -1;
  } sent;
  game.seats.followedReferee.sendStrike = [&](int m, Vec3 d, float s) { sent = {m, d, s}; };
  game.match.BeginDraw();
  started.RunSeconds(1);
  game.match.ReleaseDraw();
  game.seats.Referee().StrikeDrawn(game.match.DrawnFraction());
  EXPECT_EQ(sent.man, 5);
  EXPECT_NEAR(Length(sent.direction), 1.0f, 1e-4f);
  EXPECT_NEAR(sent.seconds, 1.0f, 0.05f);
  EXPECT_EQ(game.match.phase(), Phase::Rolling);  // as the host will tell
  for (const MatchEvent& e : game.match.TakeEvents())
    EXPECT_FALSE(std::holds_alternative<event::HitStruck>(e));
}

}  // namespace
}  // namespace kv
