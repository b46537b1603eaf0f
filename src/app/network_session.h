// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// Play over the network, one side's end of it: the host waits for a friend
// on its port, the guest joins it. Both greet each other with the protocol's
// and the game's versions and part if those differ. A message that does not
// decode, or comes when it has no place, is dropped and counted; a peer that
// sends too many of them is let go, and so is one that has not greeted
// within kGreetingTimeoutMs. A peer that leaves or falls silent is
// told on screen: the host goes on against the computer, the guest returns
// to its own game.
#include <deque>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/options.h"
#include "net/link.h"
#include "net/protocol.h"

namespace kv {

class Game;
class InputStream;

class NetworkSession {
 public:
  // Dropped messages from one peer after which it is let go.
  static constexpr int kMostDropped = 5;

  // Hosts or joins as the options say; the friend's doings go to input. Null,
  // with the reason in error, when the port cannot be had or the host's name
  // not resolved.
  static std::unique_ptr<NetworkSession> Start(Game& game, InputStream& input,
                                               const Options& options, std::ostream& out,
                                               std::string& error);
  ~NetworkSession();

  // Once a frame, before the game's: what the peer sent and what befell the link.
  void Service();
  // Once a frame, after the game's: the host tells the guest what changed.
  void AfterFrame();
  // Parts from the peer cleanly (the window closed, the run ended).
  void Close();

  NetworkRole Role() const { return role_; }
  // The peer's address once connected ("127.0.0.1:27777"), else empty.
  const std::string& Peer() const { return peer_; }
  // The port the host waits on.
  uint16_t LocalPort() const { return link_->LocalPort(); }
  // Messages and stray datagrams dropped so far, and peers let go for not
  // greeting in time.
  int Dropped() const;
  // The two games greeted each other and agree.
  bool Playing() const { return stage_ == Stage::Playing; }

 private:
  enum class Stage { Waiting, Greeting, Playing, Over };
  NetworkSession(Game& game, InputStream& input, NetworkRole role, std::unique_ptr<net::Link> link,
                 std::ostream& out);
  void Send(const net::Message& m);
  void Received(std::span<const uint8_t> bytes);
  void Greeted(const net::Hello& hello);
  // The host's: a friend who came while another opponent is chosen.
  void TurnAway();
  // What the level key chose: the host lets its friend go and waits or
  // not; the guest leaves the host's game or joins it again.
  void FollowChoice();
  void LeaveFriend();
  void Rejoin();
  // The two games agree: play, and say so.
  void StartPlaying();
  void Refused(net::RefusalReason reason);
  void Drop(const std::string& why);
  // The link is gone: told on screen; the host waits for another friend.
  void Parted(const char* english);
  void Say(const char* english, const std::string& detail = "");
  // The host's side of play.
  void FriendStruck(const net::StrikeCommand& strike);
  void SendPoses();
  // The guest's.
  void FollowRules(const net::RuleState& s);
  void FollowEvents(const net::Events& e);
  void PlaceMen();
  void SetStatus(const char* english, const std::string& detail = "");
  // The host's status while no friend plays: where to join it, while the
  // network is chosen; else nothing.
  void ShowWaiting();
  // The guest's: the host it joins, HOST:PORT.
  std::string Target() const;

  Game& game_;
  InputStream& input_;
  NetworkRole role_;
  std::unique_ptr<net::Link> link_;
  std::ostream& out_;
  Stage stage_ = Stage::Waiting;
  std::string peer_;
  std::string host_;  // the guest's: the host's name and port, to join again
  uint16_t port_ = 0;
  std::string hostAt_;         // the host's: its first address, ADDRESS:PORT
  bool showsWaiting_ = false;  // and whether its status shows it
  // Counted by the links before this one (a guest that joined again).
  uint64_t bytesSentBefore_ = 0, bytesReceivedBefore_ = 0;
  int droppedBefore_ = 0;
  int dropped_ = 0;
  int peerDropped_ = 0;       // by the present peer, who is let go after kMostDropped
  double greetingSince_ = 0;  // when the present peer connected, on the game's clock
  int posesSent_ = 0;
  bool announce_ = false;  // "playing a friend" is yet to be said
  bool closed_ = false;
  // The host's: what the guest was last sent.
  std::vector<net::WireEvent> events_;
  int follower_ = 0;  // the host's sender of the match's events
  std::optional<net::RuleState> sentRules_;
  std::optional<net::Poses> sentPoses_;
  double posesSentAt_ = -1;
  uint32_t poseSequence_ = 0;
  // The guest's: the host's poses as they came, with when they came here.
  struct Arrival {
    net::Poses poses;
    double at;
  };
  std::deque<Arrival> arrivals_;
  uint32_t lastSequence_ = 0;
  uint32_t placedSequence_ = 0;  // the newest pose, once the men stand as it has them
};

// The version a game tells its peer.
const char* GameVersion();

}  // namespace kv
