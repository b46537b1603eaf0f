// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// One ENet connection on this machine: messages on both channels, a silent
// peer, stray datagrams, a second guest before and after the host keeps its
// first, a stalled handshake and a host that is not there.
#include "net/link.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>

#include "net/protocol.h"

namespace kv::net {
namespace {

// A link and everything it has reported.
struct Endpoint {
  std::unique_ptr<Link> link;
  std::vector<LinkEvent> seen;

  template <typename T>
  const T* Find() const {
    for (const LinkEvent& e : seen)
      if (const T* t = std::get_if<T>(&e)) return t;
    return nullptr;
  }
  template <typename T>
  int Count() const {
    int n = 0;
    for (const LinkEvent& e : seen) n += std::holds_alternative<T>(e);
    return n;
  }
};

// Services the endpoints until done() holds; false if it did not within a
// bound far beyond any timeout of the link (the bound only stops a broken run).
bool Until(std::initializer_list<Endpoint*> endpoints, const std::function<bool()>& done) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done()) {
    if (std::chrono::steady_clock::now() > giveUp) return false;
    for (Endpoint* e : endpoints)
      for (LinkEvent& ev : e->link->Service(5)) e->seen.push_back(std::move(ev));
  }
  return true;
}

// A plain UDP socket on a port of its own.
struct UdpSocket {
  int fd = socket(AF_INET, SOCK_DGRAM, 0);
  ~UdpSocket() { close(fd); }
  uint16_t Bind() {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof a;
    if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &size) != 0)
      return 0;
    return ntohs(a.sin_port);
  }
  void SendTo(uint16_t port, std::vector<uint8_t> bytes) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(port);
    ASSERT_EQ(sendto(fd, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&a), sizeof a),
              static_cast<ssize_t>(bytes.size()));
  }
};

struct LinkTest : ::testing::Test {
  Endpoint host, guest;

  void Connect() {
    std::string error;
    host.link = Link::Host(0, error);
    ASSERT_TRUE(host.link) << error;
    guest.link = Link::Join("127.0.0.1", host.link->LocalPort(), error);
    ASSERT_TRUE(guest.link) << error;
    ASSERT_TRUE(Until({&host, &guest}, [&] {
      return host.Find<link_event::Connected>() && guest.Find<link_event::Connected>();
    }));
  }
  // Sends from one end and waits for the other to receive it.
  void Carry(Endpoint& from, Endpoint& to, const Message& m, Channel channel) {
    const std::vector<uint8_t> bytes = Encode(m);
    ASSERT_TRUE(from.link->Send(bytes, channel));
    const int before = to.Count<link_event::Received>();
    ASSERT_TRUE(Until({&from, &to}, [&] { return to.Count<link_event::Received>() > before; }));
    const auto& got = std::get<link_event::Received>(to.seen.back());
    EXPECT_EQ(got.channel, channel);
    const DecodeResult back = Decode(got.bytes);
    ASSERT_TRUE(back.message) << back.error;
    EXPECT_EQ(*back.message, m);
  }
  DisconnectReason DisconnectOf(const Endpoint& e) {
    return e.Find<link_event::Disconnected>()->why;
  }
};

TEST_F(LinkTest, CarriesBothChannelsAndClosesCleanly) {
  Connect();
  const uint16_t port = host.link->LocalPort();
  EXPECT_EQ(host.link->LocalAddress(), "0.0.0.0:" + std::to_string(port));
  EXPECT_EQ(guest.link->PeerName(), "127.0.0.1:" + std::to_string(port));
  EXPECT_EQ(host.link->PeerName().rfind("127.0.0.1:", 0), 0u);

  Carry(guest, host, StrikeCommand{3, 0, 1, 2.5f}, Channel::Reliable);
  Poses poses;
  poses.sequence = 42;
  poses.men[15].position = {1, 2, 3};
  Carry(host, guest, poses, Channel::Poses);

  std::string error;
  EXPECT_FALSE(Link::Host(port, error));
  EXPECT_NE(error.find(std::to_string(port)), std::string::npos) << error;

  guest.link->Close();
  EXPECT_FALSE(guest.link->Connected());
  EXPECT_FALSE(guest.link->Send(Encode(ChooseMan{}), Channel::Reliable));
  EXPECT_TRUE(guest.link->Service(0).empty());
  ASSERT_TRUE(Until({&host}, [&] { return host.Find<link_event::Disconnected>(); }));
  EXPECT_EQ(DisconnectOf(host), DisconnectReason::ClosedByPeer);

  // The host takes the next guest.
  Endpoint next;
  next.link = Link::Join("localhost", port, error);
  ASSERT_TRUE(next.link) << error;
  ASSERT_TRUE(Until({&host, &next}, [&] {
    return next.Find<link_event::Connected>() && host.Count<link_event::Connected>() == 2;
  }));
  EXPECT_EQ(host.link->StrayDatagrams() + guest.link->StrayDatagrams(), 0);
}

TEST_F(LinkTest, SilentPeerTimesOut) {
  Connect();
  // The guest is no longer serviced.
  ASSERT_TRUE(Until({&host}, [&] { return host.Find<link_event::Disconnected>(); }));
  EXPECT_EQ(DisconnectOf(host), DisconnectReason::TimedOut);
  EXPECT_FALSE(host.link->Connected());
}

TEST_F(LinkTest, StrayDatagramsAreDroppedAndCounted) {
  std::string error;
  host.link = Link::Host(0, error);
  ASSERT_TRUE(host.link) << error;
  const uint16_t port = host.link->LocalPort();
  UdpSocket stray;
  // Before a guest: nothing that asks to connect passes.
  stray.SendTo(port, {0x0f, 0xff, 0, 0, 1, 2, 3, 4});
  ASSERT_TRUE(Until({&host}, [&] { return host.link->StrayDatagrams() == 1; }));

  guest.link = Link::Join("127.0.0.1", port, error);
  ASSERT_TRUE(Until({&host, &guest}, [&] {
    return host.Find<link_event::Connected>() && guest.Find<link_event::Connected>();
  }));
  // With a guest: too short for ENet, and from elsewhere.
  stray.SendTo(port, {0x80});
  stray.SendTo(port, {0, 0, 0x86, 0, 0, 1, 'x', 'y', 'z'});
  ASSERT_TRUE(Until({&host, &guest}, [&] { return host.link->StrayDatagrams() == 3; }));
  Carry(host, guest, RuleState{}, Channel::Reliable);
  Carry(guest, host, ChooseMan{4}, Channel::Reliable);
  EXPECT_EQ(host.Count<link_event::Received>(), 1);
  EXPECT_FALSE(host.Find<link_event::Disconnected>());
  EXPECT_EQ(guest.link->StrayDatagrams(), 0);
}

TEST_F(LinkTest, SecondGuestIsTurnedAway) {
  Connect();
  host.link->KeepPeer();
  Endpoint second;
  std::string error;
  second.link = Link::Join("127.0.0.1", host.link->LocalPort(), error);
  ASSERT_TRUE(second.link) << error;
  ASSERT_TRUE(
      Until({&host, &guest, &second}, [&] { return second.Find<link_event::Disconnected>(); }));
  EXPECT_EQ(DisconnectOf(second), DisconnectReason::TimedOut);
  EXPECT_FALSE(second.Find<link_event::Connected>());
  EXPECT_GT(host.link->StrayDatagrams(), 0);
  EXPECT_EQ(host.Count<link_event::Connected>(), 1);
  EXPECT_FALSE(host.Find<link_event::Disconnected>());
  Carry(guest, host, ChooseMan{-1}, Channel::Reliable);
}

// Until the host keeps its guest (the two have greeted), a guest that comes
// takes its place: one that connects and says nothing cannot hold the port.
TEST_F(LinkTest, ANewcomerTakesThePlaceOfAGuestNotKept) {
  Connect();
  Endpoint newcomer;
  std::string error;
  newcomer.link = Link::Join("127.0.0.1", host.link->LocalPort(), error);
  ASSERT_TRUE(newcomer.link) << error;
  ASSERT_TRUE(Until({&host, &guest, &newcomer}, [&] {
    return newcomer.Find<link_event::Connected>() && guest.Find<link_event::Disconnected>();
  }));
  EXPECT_EQ(DisconnectOf(guest), DisconnectReason::ClosedByPeer);
  EXPECT_EQ(host.Count<link_event::Connected>(), 2);
  EXPECT_FALSE(host.Find<link_event::Disconnected>());
  EXPECT_EQ(host.link->PeerName(), newcomer.link->LocalAddress().replace(0, 7, "127.0.0.1"));
  Carry(newcomer, host, ChooseMan{1}, Channel::Reliable);
  Carry(host, newcomer, ChooseMan{2}, Channel::Reliable);
}

TEST_F(LinkTest, StalledHandshakeLetsTheHostGo) {
  std::string error;
  host.link = Link::Host(0, error);
  ASSERT_TRUE(host.link) << error;
  const uint16_t port = host.link->LocalPort();
  // A guest that asks to connect and then falls silent.
  Endpoint stalled;
  stalled.link = Link::Join("127.0.0.1", port, error);
  ASSERT_TRUE(stalled.link) << error;
  stalled.link->Service(0);
  for (int i = 0; i < 20; ++i) host.link->Service(5);
  // Guests keep joining; one is taken once the silent one is let go.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!guest.Find<link_event::Connected>() && std::chrono::steady_clock::now() < giveUp) {
    guest = {};
    guest.link = Link::Join("127.0.0.1", port, error);
    ASSERT_TRUE(guest.link) << error;
    Until({&host, &guest}, [&] {
      return guest.Find<link_event::Connected>() || guest.Find<link_event::Disconnected>();
    });
  }
  EXPECT_TRUE(guest.Find<link_event::Connected>());
  EXPECT_FALSE(host.Find<link_event::Disconnected>());
}

TEST_F(LinkTest, JoiningNobodyTimesOut) {
  // A port of this machine that no link listens on.
  UdpSocket nobody;
  const uint16_t port = nobody.Bind();
  ASSERT_NE(port, 0);
  std::string error;
  guest.link = Link::Join("127.0.0.1", port, error);
  ASSERT_TRUE(guest.link) << error;
  ASSERT_TRUE(Until({&guest}, [&] { return guest.Find<link_event::Disconnected>(); }));
  EXPECT_EQ(DisconnectOf(guest), DisconnectReason::TimedOut);
  EXPECT_FALSE(guest.Find<link_event::Connected>());

  EXPECT_FALSE(Link::Join("", port, error));
  EXPECT_EQ(error, "no host to join");
}

}  // namespace
}  // namespace kv::net
