// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// One connection between the host and its guest over UDP (ENet). The host
// listens and takes one guest at a time; the guest joins it. A link is
// serviced from the game's loop: Service never blocks longer than asked.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace kv::net {

enum class Channel : uint8_t {
  Reliable = 0,  // ordered and resent: handshake, events, rule state, strikes
  Poses = 1,     // unreliable and sequenced: a late pose is dropped, never replayed
};

enum class DisconnectReason : uint8_t {
  ClosedByPeer,  // the peer closed the link
  TimedOut,      // the peer fell silent, or never answered the join
  Failed,        // the socket failed
};

namespace link_event {
// The peer is connected: messages may be sent.
struct Connected {};
struct Received {
  std::vector<uint8_t> bytes;
  Channel channel;
};
struct Disconnected {
  DisconnectReason why;
};
}  // namespace link_event

using LinkEvent =
    std::variant<link_event::Connected, link_event::Received, link_event::Disconnected>;

class Link {
 public:
  // Listens on 0.0.0.0:port (0: any free port) for one guest at a time;
  // after a guest leaves, the next one may come. Null, with the reason in
  // error, when the port cannot be had.
  static std::unique_ptr<Link> Host(uint16_t port, std::string& error);
  // Starts joining a host by name or IPv4 address; Service tells when it is
  // connected, or that no one answered within kJoinTimeoutMs. Resolving the
  // name may block. A guest's link is done once it reports Disconnected.
  static std::unique_ptr<Link> Join(const std::string& host, uint16_t port, std::string& error);

  Link(const Link&) = delete;
  Link& operator=(const Link&) = delete;
  ~Link();  // closes

  // What happened since the last call, waiting up to timeoutMs for the first.
  std::vector<LinkEvent> Service(int timeoutMs = 0);
  // False when there is no connected peer or the message cannot be queued.
  bool Send(std::span<const uint8_t> bytes, Channel channel);
  // Disconnects cleanly: waits up to kCloseWaitMs for the peer to acknowledge,
  // then lets it go. Nothing is reported of it; a closed link stays quiet.
  void Close();
  // Parts from the peer at once, without waiting; a host goes on listening.
  void LetPeerGo();
  // The host keeps its peer (the two have greeted): from now on others are
  // turned away. Until then, a guest that comes takes the peer's place.
  void KeepPeer();
  // Sends what is queued now rather than at the next Service.
  void Flush();
  // Bytes of datagrams sent and received so far, ENet's own included.
  uint64_t BytesSent() const;
  uint64_t BytesReceived() const;

  bool Connected() const;
  // The peer's address, "127.0.0.1:27777"; empty without one.
  std::string PeerName() const;
  // The address the link's socket is bound to ("0.0.0.0:27777" for a host).
  std::string LocalAddress() const;
  uint16_t LocalPort() const;
  // Datagrams dropped before ENet saw them: from others than the peer, or
  // too short to be ENet's.
  int StrayDatagrams() const;

 private:
  struct Impl;
  explicit Link(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace kv::net
