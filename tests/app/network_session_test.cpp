// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// One end of a network game against a bare link that says what a test wants:
// the greeting, a refusal on either side, and a peer that sends rubbish.
#include "app/network_session.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/game.h"
#include "game_fixture.h"
#include "net/net_constants.h"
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

struct NetworkEnd : ::testing::Test {
  test::StartedGame started;
  std::ostringstream out;
  std::unique_ptr<NetworkSession> session;
  Peer peer;

  void Host() {
    Options o = started.options;
    o.network = NetworkRole::Host;
    o.port = 0;  // any free port
    std::string error;
    session = NetworkSession::Start(started.game, o, out, error);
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
    session = NetworkSession::Start(started.game, o, out, error);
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
    EXPECT_NE(Status().find(ShownText("Waiting for a friend on port")), std::string::npos);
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

}  // namespace
}  // namespace kv
