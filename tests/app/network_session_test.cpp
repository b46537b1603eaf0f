// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// One end of a network game against a bare link that says what a test wants:
// the greeting, a refusal on either side, a peer that sends rubbish, and the
// level key's choice of the network or of another opponent.
#include "app/network_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/game.h"
#include "game/desk.h"
#include "game/game_constants.h"
#include "game_fixture.h"
#include "net/net_constants.h"
#include "presentation/cue.h"
#include "presentation/floating_messages.h"
#include "scene/picking.h"
#include "util/translate.h"

namespace kv {
namespace {

using net::Link;

struct Peer {
  std::unique_ptr<Link> link;
  std::vector<net::Message> received;
  bool connected = false, parted = false;
  void Service() {
    for (net::LinkEvent& e : link->Service(5)) {
      if (std::holds_alternative<net::link_event::Connected>(e)) connected = true;
      if (std::holds_alternative<net::link_event::Disconnected>(e)) parted = true;
      if (auto* r = std::get_if<net::link_event::Received>(&e))
        if (auto d = net::Decode(r->bytes); d.message) received.push_back(*d.message);
    }
  }
  void Send(const net::Message& m) { link->Send(net::Encode(m), net::Channel::Reliable); }
};

// A game started to host or join: its level key has the network.
Options NetworkGame() {
  Options o = test::StartedGame::WithSeed();
  o.network = NetworkRole::Host;
  return o;
}

struct NetworkEnd : ::testing::Test {
  test::StartedGame started{NetworkGame()};
  std::ostringstream out;
  std::unique_ptr<NetworkSession> session;
  Peer peer;

  void Host() {
    Options o = started.options;
    o.network = NetworkRole::Host;
    o.port = 0;  // any free port
    std::string error;
    session = NetworkSession::Start(started.game, started.input, o, out, error);
    ASSERT_TRUE(session) << error;
    peer.link = Link::Join("127.0.0.1", session->LocalPort(), error);
    ASSERT_TRUE(peer.link) << error;
  }
  void Guest() {
    std::string error;
    peer.link = Link::Host(0, error);
    ASSERT_TRUE(peer.link) << error;
    Options o = started.options;
    o.network = NetworkRole::Guest;
    o.peerHost = "127.0.0.1";
    o.port = peer.link->LocalPort();
    session = NetworkSession::Start(started.game, started.input, o, out, error);
    ASSERT_TRUE(session) << error;
  }
  // Both ends serviced until done says so, for a few seconds at most.
  template <typename Done>
  bool Until(Done done) {
    for (int i = 0; i < 600 && !done(); ++i) {
      session->Service();
      peer.Service();
    }
    return done();
  }
  std::string Status() const { return started.game.networkStatus; }
  // Where the man is seen in the view, in window pixels.
  std::pair<int, int> OnView(const SceneObject& man) {
    float x = 0, y = 0;
    EXPECT_TRUE(ProjectToView(started.game.scene, man.WorldPosition(), started.platform.ViewWidth(),
                              started.platform.ViewHeight(), started.platform.DotsPerInch(), x, y));
    return {static_cast<int>(x), static_cast<int>(y)};
  }
  void Tab(int times = 1) {
    for (int i = 0; i < times; ++i) started.game.keys.KeyReleased("Tab", {});
  }
  // A message begins with the text (in the game's language).
  bool Shows(const char* english) const {
    const auto& lines = started.game.messages->Lines();
    return std::any_of(lines.begin(), lines.end(), [&](const MessageLine& l) {
      return l.text.starts_with(ShownText(english));
    });
  }
  // How often a message begins with the text.
  long CountShown(const char* english) const {
    const auto& lines = started.game.messages->Lines();
    return std::count_if(lines.begin(), lines.end(), [&](const MessageLine& l) {
      return l.text.starts_with(ShownText(english));
    });
  }
  // How many lines of the session's output hold the text.
  int CountPrinted(const std::string& text) const {
    std::istringstream lines(out.str());
    int n = 0;
    for (std::string line; std::getline(lines, line);) n += line.find(text) != std::string::npos;
    return n;
  }
  // The game's clock moves on by that long, nothing else happening meanwhile.
  void Pass(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / started.platform.FrameTime()); ++i)
      started.platform.EndFrame();
  }
  // The guest joins a host that welcomes it, and shows the host's match.
  void GuestFollows() {
    Guest();
    ASSERT_TRUE(Until([&] { return peer.connected; }));
    peer.Send(net::Hello{net::kProtocolVersion, GameVersion()});
    peer.Send(net::Welcome{Side::Black});
    ASSERT_TRUE(Until([&] { return session->Playing(); }));
    ASSERT_TRUE(started.game.seats.FollowsHost());
  }
  // A friend greets the host and is welcomed; the game lets them play.
  void FriendPlays() {
    ASSERT_TRUE(Until([&] { return peer.connected; }));
    peer.Send(net::Hello{net::kProtocolVersion, GameVersion()});
    ASSERT_TRUE(Until([&] { return session->Playing(); }));
    started.RunFrames(1);  // the friend's joining reaches the game
    ASSERT_TRUE(started.game.seats.FriendPlays());
  }
};

TEST_F(NetworkEnd, HostGreetsAGuestOfTheSameVersion) {
  Host();
  ASSERT_TRUE(Until([&] { return peer.connected; }));
  peer.Send(net::Hello{net::kProtocolVersion, GameVersion()});
  ASSERT_TRUE(Until([&] { return session->Playing(); }));
  ASSERT_TRUE(Until([&] { return peer.received.size() >= 2; }));
  EXPECT_EQ(std::get<net::Hello>(peer.received[0]).gameVersion, GameVersion());
  EXPECT_TRUE(std::holds_alternative<net::Welcome>(peer.received[1]));
  EXPECT_EQ(session->Peer(), peer.link->LocalAddress().replace(0, 7, "127.0.0.1"));
  EXPECT_NE(Status().find(ShownText("Playing a friend at")), std::string::npos);
}

// Either end refuses another protocol or game version, says so, and the host
// waits for the next friend.
TEST_F(NetworkEnd, AnotherVersionIsRefusedOnBothSides) {
  const std::pair<net::Hello, net::RefusalReason> hellos[] = {
      {{net::kProtocolVersion + 1, GameVersion()}, net::RefusalReason::ProtocolMismatch},
      {{net::kProtocolVersion, "0.0-other"}, net::RefusalReason::GameVersionMismatch}};
  for (const auto& [hello, reason] : hellos) {
    SCOPED_TRACE(hello.gameVersion);
    peer = Peer{};
    Host();
    ASSERT_TRUE(Until([&] { return peer.connected; }));
    peer.Send(hello);
    ASSERT_TRUE(Until([&] { return peer.parted; }));
    ASSERT_EQ(peer.received.size(), 2u);
    EXPECT_EQ(std::get<net::Refused>(peer.received[1]).reason, reason);
    EXPECT_FALSE(session->Playing());
    EXPECT_NE(Status().find(ShownText("Waiting for a friend at")), std::string::npos);
  }
  peer = Peer{};
  Guest();
  ASSERT_TRUE(Until([&] { return peer.connected; }));
  peer.Send(net::Hello{net::kProtocolVersion, "0.0-other"});
  ASSERT_TRUE(Until([&] { return peer.parted; }));
  EXPECT_FALSE(session->Playing());
  EXPECT_EQ(Status(), "");
  EXPECT_NE(out.str().find("is version 0.0-other; this one is version"), std::string::npos);
}

// Rubbish, and messages out of turn, are dropped and counted; the peer that
// sends too many is let go.
TEST_F(NetworkEnd, APeerSendingRubbishIsLetGo) {
  Host();
  ASSERT_TRUE(Until([&] { return peer.connected; }));
  peer.Send(net::StrikeCommand{});  // before the greeting
  const std::vector<uint8_t> rubbish = {0xFF, 3, 0, 1, 2, 3};
  peer.link->Send(rubbish, net::Channel::Reliable);
  ASSERT_TRUE(Until([&] { return session->Dropped() == 2; }));
  EXPECT_FALSE(peer.parted);
  peer.Send(net::Hello{net::kProtocolVersion, GameVersion()});
  ASSERT_TRUE(Until([&] { return session->Playing(); }));
  peer.Send(net::Poses{});  // the host's to send, not the guest's
  for (int i = 0; i < NetworkSession::kMostDropped - 3; ++i)
    peer.link->Send(rubbish, net::Channel::Reliable);
  ASSERT_TRUE(Until([&] { return peer.parted; }));
  EXPECT_EQ(session->Dropped(), NetworkSession::kMostDropped);
  EXPECT_FALSE(session->Playing());
}

// A peer let go for its bad messages is let go once, at the one that was
// too many: what else came with it is not read, nor the parting said again.
TEST_F(NetworkEnd, NothingMoreIsReadFromAPeerLetGo) {
  Host();
  ASSERT_TRUE(Until([&] { return peer.connected; }));
  const std::vector<uint8_t> rubbish = {0xFF, 3, 0, 1, 2, 3};
  for (int i = 0; i < 3 * NetworkSession::kMostDropped; ++i)
    peer.link->Send(rubbish, net::Channel::Reliable);
  peer.link->Flush();  // together, so that they arrive together
  ASSERT_TRUE(Until([&] { return peer.parted; }));
  for (int i = 0; i < 20; ++i) session->Service(), peer.Service();
  EXPECT_EQ(session->Dropped(), NetworkSession::kMostDropped);
  EXPECT_EQ(CountPrinted("dropped a message"), NetworkSession::kMostDropped);
  EXPECT_EQ(CountShown("The friend sent too many bad messages"), 1);
}

// Each friend has the same allowance of bad messages, whatever the ones
// before them sent.
TEST_F(NetworkEnd, BadMessagesAreCountedForEachPeer) {
  Host();
  ASSERT_TRUE(Until([&] { return peer.connected; }));
  const std::vector<uint8_t> rubbish = {0xFF, 3, 0, 1, 2, 3};
  for (int i = 0; i < NetworkSession::kMostDropped; ++i)
    peer.link->Send(rubbish, net::Channel::Reliable);
  ASSERT_TRUE(Until([&] { return peer.parted; }));

  peer = Peer{};
  std::string error;
  peer.link = Link::Join("127.0.0.1", session->LocalPort(), error);
  ASSERT_TRUE(peer.link) << error;
  FriendPlays();
  for (int i = 0; i < NetworkSession::kMostDropped - 1; ++i)
    peer.link->Send(rubbish, net::Channel::Reliable);
  ASSERT_TRUE(Until([&] { return session->Dropped() == 2 * NetworkSession::kMostDropped - 1; }));
  EXPECT_FALSE(Until([&] { return peer.parted; }));
  EXPECT_TRUE(session->Playing());
  peer.link->Send(rubbish, net::Channel::Reliable);  // the one too many
  ASSERT_TRUE(Until([&] { return peer.parted; }));
}

// Either end lets go a peer that has not greeted it within the limit, silent
// or after a Hello it could not read, says so and counts it.
struct Ungreeted {
  NetworkRole role;
  bool badHello;
};
struct NotGreeted : NetworkEnd, ::testing::WithParamInterface<Ungreeted> {};

TEST_P(NotGreeted, ThePeerIsLetGoInTime) {
  const auto [role, badHello] = GetParam();
  role == NetworkRole::Host ? Host() : Guest();
  // Connected: the session has sent its own Hello.
  ASSERT_TRUE(Until([&] { return !peer.received.empty(); }));
  if (badHello) {
    const std::vector<uint8_t> emptyVersion = {1, 3, 0, 1, 0, 0};
    peer.link->Send(emptyVersion, net::Channel::Reliable);
    ASSERT_TRUE(Until([&] { return session->Dropped() == 1; }));
  }
  const double limit = net::kGreetingTimeoutMs / 1000.0;
  Pass(limit - 0.5);
  for (int i = 0; i < 20; ++i) session->Service(), peer.Service();
  EXPECT_FALSE(peer.parted);
  Pass(1);
  ASSERT_TRUE(Until([&] { return peer.parted; }));
  EXPECT_EQ(session->Dropped(), badHello ? 2 : 1);
  EXPECT_TRUE(Shows("The friend did not greet in time"));
  EXPECT_EQ(CountPrinted(": The friend did not greet in time"), 1);
  EXPECT_FALSE(session->Playing());
  if (role == NetworkRole::Host) {
    EXPECT_NE(Status().find(ShownText("Waiting for a friend at")), std::string::npos);
  } else {
    EXPECT_EQ(Status(), "");
    EXPECT_FALSE(started.game.seats.FollowsHost());
  }
}

INSTANTIATE_TEST_SUITE_P(
    NetworkEnd, NotGreeted,
    ::testing::Values(Ungreeted{NetworkRole::Host, false}, Ungreeted{NetworkRole::Host, true},
                      Ungreeted{NetworkRole::Guest, false}, Ungreeted{NetworkRole::Guest, true}),
    [](const auto& info) {
      return std::string(info.param.role == NetworkRole::Host ? "Host" : "Guest") +
             (info.param.badHello ? "AfterABadHello" : "Silent");
    });

// A friend who joins while someone who has not greeted holds the host is
// taken in their place, not left unanswered.
TEST_F(NetworkEnd, AFriendIsTakenInPlaceOfOneWhoHasNotGreeted) {
  Host();
  ASSERT_TRUE(Until([&] { return !peer.received.empty(); }));  // silent from here
  Peer friendly;
  std::string error;
  friendly.link = Link::Join("127.0.0.1", session->LocalPort(), error);
  ASSERT_TRUE(friendly.link) << error;
  auto until = [&](auto done) {
    for (int i = 0; i < 600 && !done(); ++i) session->Service(), peer.Service(), friendly.Service();
    return done();
  };
  ASSERT_TRUE(until([&] { return friendly.connected; }));
  friendly.Send(net::Hello{net::kProtocolVersion, GameVersion()});
  ASSERT_TRUE(until([&] { return session->Playing() && peer.parted; }));
  EXPECT_EQ(session->Peer(), friendly.link->LocalAddress().replace(0, 7, "127.0.0.1"));
  EXPECT_EQ(session->Dropped(), 1);
  ASSERT_TRUE(until([&] { return friendly.received.size() >= 2; }));
  EXPECT_TRUE(std::holds_alternative<net::Welcome>(friendly.received[1]));
}

// The host's level key: with another opponent chosen, a friend who comes is
// turned away; a friend who plays is let go from the next match, or at once
// between matches. Back on the network, friends are welcome again.
TEST_F(NetworkEnd, TheHostsLevelKeyLetsTheFriendGoFromTheNextMatch) {
  Game& game = started.game;
  EXPECT_EQ(game.seats.chosen, Opponent::Network);
  Host();
  FriendPlays();
  session->AfterFrame();
  EXPECT_TRUE(Shows("Playing a friend at"));  // said after the match's start cleared the screen
  Tab();                                      // easy, from the next match: the friend plays on
  EXPECT_EQ(game.seats.chosen, Opponent::Easy);
  EXPECT_FALSE(Until([&] { return peer.parted; }));
  EXPECT_TRUE(game.seats.FriendPlays());
  game.match.SetOver(true);
  game.StartNewMatch();
  ASSERT_TRUE(Until([&] { return peer.parted; }));
  EXPECT_FALSE(game.seats.FriendPlays());
  EXPECT_EQ(game.seats.Played(), Opponent::Easy);
  EXPECT_TRUE(Shows("Left network play"));
  session->Service();
  EXPECT_EQ(Status(), "");  // waits for nobody: the port is not shown

  Peer other;
  std::string error;
  other.link = Link::Join("127.0.0.1", session->LocalPort(), error);
  ASSERT_TRUE(other.link) << error;
  for (int i = 0; i < 600 && !other.connected; ++i) session->Service(), other.Service();
  other.Send(net::Hello{net::kProtocolVersion, GameVersion()});
  for (int i = 0; i < 600 && !other.parted; ++i) session->Service(), other.Service();
  ASSERT_EQ(other.received.size(), 2u);
  EXPECT_EQ(std::get<net::Refused>(other.received[1]).reason, net::RefusalReason::Busy);
  EXPECT_TRUE(Shows("Turned away a friend at"));

  Tab(4);  // normal, hard, two players, the network: between matches, at once
  EXPECT_EQ(game.seats.chosen, Opponent::Network);
  session->Service();
  EXPECT_NE(Status().find(ShownText("Waiting for a friend at")), std::string::npos);
  peer = Peer{};
  std::string error2;
  peer.link = Link::Join("127.0.0.1", session->LocalPort(), error2);
  ASSERT_TRUE(peer.link) << error2;
  FriendPlays();
  game.match.SetOver(true);
  Tab();
  ASSERT_TRUE(Until([&] { return peer.parted; }));  // between matches: at once
}

// The guest's level key: another opponent leaves the host's game once its
// match is over; the network again joins the host again.
TEST_F(NetworkEnd, TheGuestsLevelKeyLeavesAndJoinsAgain) {
  Game& game = started.game;
  GuestFollows();
  game.match.SetOver(false);
  Tab();
  EXPECT_FALSE(Until([&] { return peer.parted; }));  // the host's match goes on
  game.match.SetOver(true);
  ASSERT_TRUE(Until([&] { return peer.parted; }));
  EXPECT_FALSE(game.seats.FollowsHost());
  EXPECT_FALSE(game.match.over());  // a game of its own, begun
  EXPECT_EQ(game.seats.Played(), Opponent::Easy);
  EXPECT_TRUE(Shows("Left network play"));

  peer.connected = peer.parted = false;
  Tab(4);
  EXPECT_FALSE(Until([&] { return peer.connected; }));  // from the next match
  game.match.SetOver(true);
  ASSERT_TRUE(Until([&] { return peer.connected; }));
  EXPECT_NE(Status().find(ShownText("Joining")), std::string::npos);
}

// A guest whose host is out of reach plays the computer: the level key's
// choice falls back from the network, and nothing joins again by itself.
TEST_F(NetworkEnd, AGuestWhoseHostLeftDoesNotJoinAgainByItself) {
  Game& game = started.game;
  GuestFollows();
  peer.link->Close();
  ASSERT_TRUE(Until([&] { return !session->Playing(); }));
  EXPECT_EQ(game.seats.chosen, Opponent::Normal);
  game.match.SetOver(true);
  for (int i = 0; i < 50; ++i) session->Service();
  EXPECT_FALSE(session->Playing());
  EXPECT_EQ(Status(), "");
}

// The guest's men move as the host's poses have them, not by its own world:
// once they rest and the host gives the turn, the person's draw begins at
// once, without a stale judgement that they still move.
TEST_F(NetworkEnd, AGuestDrawsOnceTheMenItShowsHaveComeToRest) {
  Game& game = started.game;
  GuestFollows();
  Side own = game.HomeSide();
  SceneObject& man = game.desk.Men(own).Child(2);
  const Vec3 rest = man.Position(), direction = man.Direction(), up = man.Up();
  game.match.SetOver(false);
  game.match.SetToMove(own);  // as the host's state would say
  test::SetTurn(game.match, Turn::MenRolling);
  game.desk.PlaceMan(own, 2, rest + Vec3{0.3f, 0, 0}, direction, up);
  started.RunSeconds(1);  // the men roll, and are watched rolling
  game.desk.PlaceMan(own, 2, rest, direction, up);
  test::SetTurn(game.match, Turn::PersonToStrike);
  started.RunSeconds(0.5);
  game.scene.camera.target = &man;
  auto [x, y] = OnView(man);
  game.seats.person.MouseDown(MouseButton::Left, {}, x, y);
  EXPECT_EQ(test::TurnOf(game.match), Turn::PersonDrawing);
}

// The guest plays the side the host's person does not; the host's side opens,
// and the guest is told so, seen from its own side of the desk.
TEST_F(NetworkEnd, AGuestFollowsTheHostsMatchFromItsOwnSide) {
  Game& game = started.game;
  GuestFollows();
  net::RuleState rules;
  rules.personSide = Side::White;  // the host's person opened with white
  rules.personToMove = true;
  rules.over = false;
  peer.Send(rules);
  peer.Send(net::Events{{net::wire::MatchStarted{Side::White}, net::wire::RoundSetUp{1, 1}}});
  ASSERT_TRUE(Until([&] { return Shows("White to play"); }));
  EXPECT_FALSE(Shows("Red to play"));
  EXPECT_EQ(game.HomeSide(), Side::Black);
  // The status line tells the turn as this player's or the friend's.
  EXPECT_TRUE(game.StatusText().front().starts_with(ShownText("Your friend's turn")));
  EXPECT_LT(game.scene.camera.position.z, 0);  // black plays from z < 0
  auto state = nlohmann::json::parse(DumpState(game));
  EXPECT_TRUE(state["human_is_black"].get<bool>());
  EXPECT_FALSE(state["human_to_move"].get<bool>());
  EXPECT_EQ(state["mode"], "two_players");
  // The host's person strikes and loses one of his own: the turn is the guest's.
  peer.Send(net::Events{
      {net::wire::HitJudged{5}, net::wire::TurnChanged{net::WirePlayer::HostOpponent}}});
  rules.personToMove = false;
  peer.Send(rules);
  ASSERT_TRUE(Until([&] { return game.match.toMove() == Side::Black; }));
  EXPECT_TRUE(Shows("Red to play"));
  EXPECT_TRUE(game.StatusText().front().starts_with(ShownText("Your turn")));
}

// A host's poses cannot spoil the guest's own game: rotations that are no
// rotations are dropped and counted, and men the host tipped over and lifted
// stand afresh on their squares once the guest plays on its own, where its
// person can choose one and strike him.
TEST_F(NetworkEnd, AHostsPosesLeaveTheGuestsOwnGameWhole) {
  Game& game = started.game;
  GuestFollows();
  const std::array<float, 4> broken[] = {{0, 0, 0, 0}, {1e-30f, 0, 0, 1e-30f}};
  for (const auto& q : broken) {
    std::vector<uint8_t> bytes = net::Encode(net::Poses{});
    for (int i = 0; i < net::kWireMen; ++i)  // each man's rotation, after the position
      std::memcpy(&bytes[11 + 28 * i + 12], q.data(), sizeof q);
    peer.link->Send(bytes, net::Channel::Poses);
  }
  ASSERT_TRUE(Until([&] { return session->Dropped() == 2; }));
  for (Side side : {Side::White, Side::Black})
    for (const auto& man : game.desk.Men(side).Children())
      ASSERT_TRUE(std::isfinite(man->Direction().x + man->Up().x + man->Up().y));

  net::Poses tipped;
  tipped.sequence = 1;
  for (int i = 0; i < net::kWireMen; ++i)  // on their sides, high above the desk
    tipped.men[i] = {{0.1f * i, 3, 0}, {std::sqrt(0.5f), 0, 0, std::sqrt(0.5f)}};
  peer.link->Send(net::Encode(tipped), net::Channel::Poses);
  SceneObject& last = game.desk.Men(Side::Black).Child(game::kMenPerSide - 1);
  ASSERT_TRUE(Until([&] { return last.Position().y == 3; }));

  peer.link->Close();  // the host leaves: the guest plays on alone
  ASSERT_TRUE(Until([&] { return !session->Playing(); }));
  ASSERT_FALSE(game.seats.FollowsHost());
  SceneObject made;  // a man's turn as the desk makes him
  made.SetDirection(
      {game::kManTiltDirection[0], game::kManTiltDirection[1], game::kManTiltDirection[2]});
  for (Side side : {Side::White, Side::Black})
    for (int k = 0; k < game::kMenPerSide; ++k) {
      SCOPED_TRACE(k);
      const SceneObject& man = game.desk.Men(side).Child(k);
      const Vec3 square = side == Side::White ? Desk::WhiteStart(k + 1, game.match.whiteLine())
                                              : Desk::BlackStart(k + 1, game.match.blackLine());
      EXPECT_NEAR(Length(man.Position() - square), 0, 1e-5f);
      EXPECT_NEAR(Length(man.Direction() - made.Direction()), 0, 1e-5f);
      EXPECT_NEAR(Length(man.Up() - made.Up()), 0, 1e-5f);
    }

  started.RunFrames(1);
  ASSERT_EQ(test::TurnOf(game.match), Turn::PersonToStrike);
  ASSERT_TRUE((game.match.toMove() == game.HomeSide()));
  SceneObject& man = game.desk.Men(game.HomeSide()).Child(2);
  const Vec3 before = man.Position();
  auto [x, y] = OnView(man);
  game.seats.person.MouseDown(MouseButton::Right, {}, x, y);
  game.seats.person.MouseUp(MouseButton::Right, {}, x, y);
  ASSERT_EQ(Desk::ManOf(game.scene.camera.target), &man);
  std::tie(x, y) = OnView(man);
  game.seats.person.MouseDown(MouseButton::Left, {}, x, y);
  started.RunSeconds(0.5);
  game.seats.person.MouseUp(MouseButton::Left, {}, x, y);
  started.RunSeconds(0.5);
  EXPECT_GT(Length(man.Position() - before), 0.01f);
}

// The cue is offered, and a press draws, only on this machine's own turn:
// on the other's, its own man is refused: the friend is to play.
TEST_F(NetworkEnd, TheCueWaitsForThisMachinesTurn) {
  Game& game = started.game;
  GuestFollows();
  game.match.SetOver(false);
  test::SetTurn(game.match, Turn::PersonToStrike);
  SceneObject& man = game.desk.Men(game.HomeSide()).Child(2);
  for (bool ownTurn : {false, true}) {
    SCOPED_TRACE(ownTurn ? "its own turn" : "the other's turn");
    game.match.SetToMove((ownTurn) ? game.HomeSide() : Opposite(game.HomeSide()));
    auto [x, y] = OnView(man);  // choosing a man turns the view to him
    game.seats.person.MouseDown(MouseButton::Right, {}, x, y);
    game.seats.person.MouseUp(MouseButton::Right, {}, x, y);
    ASSERT_EQ(Desk::ManOf(game.scene.camera.target), &man);
    EXPECT_EQ(game.cue->IsShown(), ownTurn);
    std::tie(x, y) = OnView(man);
    game.seats.person.MouseDown(MouseButton::Left, {}, x, y);
    EXPECT_EQ(test::TurnOf(game.match), ownTurn ? Turn::PersonDrawing : Turn::PersonToStrike);
    if (!ownTurn) {
      EXPECT_TRUE(Shows("Wait for your turn"));
    }
  }
}

}  // namespace
}  // namespace kv
