// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "net/link.h"

#include <enet/enet.h>

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <mutex>
#include <type_traits>
#include <utility>

#include "net/net_constants.h"

namespace kv::net {
namespace {

// ENet is initialised while any link lives, and no longer.
class LibraryUse {
 public:
  LibraryUse() {
    std::lock_guard lock(Mutex());
    if (Users() == 0 && enet_initialize() != 0) return;
    ++Users();
    ok_ = true;
  }
  ~LibraryUse() {
    if (!ok_) return;
    std::lock_guard lock(Mutex());
    if (--Users() == 0) enet_deinitialize();
  }
  LibraryUse(const LibraryUse&) = delete;
  LibraryUse& operator=(const LibraryUse&) = delete;
  bool ok() const { return ok_; }

 private:
  static std::mutex& Mutex() {
    static std::mutex m;
    return m;
  }
  static int& Users() {
    static int n = 0;
    return n;
  }
  bool ok_ = false;
};

struct HostDeleter {
  void operator()(ENetHost* h) const { enet_host_destroy(h); }
};

// What the intercept decides by, beside the host's own peers.
struct Gate {
  bool listening = false;  // a host takes a connect when it has no peer
  bool peerKept = false;   // and when it has one that it has not kept
  int strays = 0;
};

// The event handed to enet_host_service together with the gate: ENet passes
// the event to the intercept, which has no other way to reach its link.
struct ServiceEvent {
  ENetEvent event{};  // first, so that a pointer to it is one to the whole
  Gate* gate;
};
static_assert(std::is_standard_layout_v<ServiceEvent>);

// A host has room for its peer and one more: a guest that comes while the
// peer has not been kept takes its place, and one let go may still be
// leaving meanwhile.
constexpr size_t kHostPeers = 2;

bool FromPeerInUse(const ENetHost& host) {
  for (size_t i = 0; i < host.peerCount; ++i) {
    const ENetPeer& peer = host.peers[i];
    if (peer.state != ENET_PEER_STATE_DISCONNECTED &&
        peer.address.host == host.receivedAddress.host &&
        peer.address.port == host.receivedAddress.port)
      return true;
  }
  return false;
}

// Every peer in use, a guest still shaking hands too, is held to the same
// silence limit: under ENet's defaults a guest that stalls in the handshake
// would keep the host from taking another for half a minute.
void LimitSilence(ENetHost& host) {
  for (size_t i = 0; i < host.peerCount; ++i) {
    ENetPeer& peer = host.peers[i];
    if (peer.state != ENET_PEER_STATE_DISCONNECTED && peer.timeoutMaximum != kPeerTimeoutMaximumMs)
      enet_peer_timeout(&peer, kPeerTimeoutLimit, kPeerTimeoutMinimumMs, kPeerTimeoutMaximumMs);
  }
}

// Whether ENet may see the datagram just received. The link has one peer:
// anything from elsewhere (a second guest once the peer is kept, a scan,
// stray traffic) is dropped before ENet parses it, so that it costs nothing
// and cannot touch the connection, and counted, so that it can be told. A
// host with no peer, or one not kept, lets through only requests to
// connect; a datagram too short for ENet's header is nobody's.
bool Admit(const ENetHost& host, const Gate& gate) {
  const uint8_t* data = host.receivedData;
  const size_t size = host.receivedDataLength;
  constexpr size_t kShortHeader = offsetof(ENetProtocolHeader, sentTime);
  if (size < kShortHeader) return false;
  const uint16_t peerId = static_cast<uint16_t>(data[0] << 8 | data[1]);  // network order
  const size_t header =
      (peerId & ENET_PROTOCOL_HEADER_FLAG_SENT_TIME) ? sizeof(ENetProtocolHeader) : kShortHeader;
  if (size < header) return false;
  if (FromPeerInUse(host)) return true;
  // From a stranger: only a request to connect, which comes before the
  // sender has a peer id, uncompressed, its first command CONNECT.
  if (!gate.listening || gate.peerKept ||
      (peerId & ENET_PROTOCOL_MAXIMUM_PEER_ID) != ENET_PROTOCOL_MAXIMUM_PEER_ID ||
      (peerId & ENET_PROTOCOL_HEADER_FLAG_COMPRESSED))
    return false;
  const size_t command = header + (host.checksum ? sizeof(enet_uint32) : 0);
  return size >= command + sizeof(ENetProtocolConnect) &&
         (data[command] & ENET_PROTOCOL_COMMAND_MASK) == ENET_PROTOCOL_COMMAND_CONNECT;
}

int ENET_CALLBACK Intercept(ENetHost* host, ENetEvent* event) {
  // Only our own ServiceEvents reach here: the link alone services its host.
  Gate* gate = event ? reinterpret_cast<ServiceEvent*>(event)->gate : nullptr;
  if (Admit(*host, gate ? *gate : Gate{})) return 0;
  if (gate) ++gate->strays;
  return 1;
}

std::string AddressName(const ENetAddress& a) {
  char ip[64];
  if (enet_address_get_host_ip(&a, ip, sizeof ip) != 0) return {};
  return std::string(ip) + ":" + std::to_string(a.port);
}

std::string SystemReason() {
  return errno ? std::string(": ") + std::strerror(errno) : std::string();
}

}  // namespace

struct Link::Impl {
  LibraryUse library;  // first: outlives the host
  std::unique_ptr<ENetHost, HostDeleter> host;
  // The host's, while one is joining or connected; what any other sends
  // (one let go, one still connecting) is not reported.
  ENetPeer* peer = nullptr;
  // A guest connected while the peer's batch was being reported: taken at
  // the next Service, so that no batch mixes two peers.
  ENetPeer* newcomer = nullptr;
  bool connected = false;
  Gate gate;
  std::chrono::steady_clock::time_point joinDeadline;  // of a guest not yet connected

  ServiceEvent Event() { return {{}, &gate}; }
  void Forget() {
    peer = nullptr;
    connected = false;
    gate.peerKept = false;
  }
  // A guest connected: it is the peer now, in place of one not kept.
  void Take(ENetPeer* guest, std::vector<LinkEvent>& out) {
    if (peer && gate.peerKept) {
      enet_peer_disconnect_now(guest, kClosedByPeerData);
      return;
    }
    if (peer) enet_peer_disconnect_now(peer, kClosedByPeerData);
    peer = guest;
    connected = true;
    out.emplace_back(link_event::Connected{});
  }
};

Link::Link(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Link::~Link() { Close(); }

std::unique_ptr<Link> Link::Host(uint16_t port, std::string& error) {
  auto impl = std::make_unique<Impl>();
  if (!impl->library.ok()) {
    error = "cannot start the network library";
    return nullptr;
  }
  ENetAddress address{};
  address.host = ENET_HOST_ANY;
  address.port = port;
  errno = 0;
  impl->host.reset(enet_host_create(&address, kHostPeers, kChannelCount, 0, 0));
  if (!impl->host) {
    error = "cannot listen on UDP port " + std::to_string(port) + SystemReason();
    return nullptr;
  }
  impl->host->intercept = Intercept;
  impl->gate.listening = true;
  return std::unique_ptr<Link>(new Link(std::move(impl)));
}

std::unique_ptr<Link> Link::Join(const std::string& hostName, uint16_t port, std::string& error) {
  auto impl = std::make_unique<Impl>();
  if (!impl->library.ok()) {
    error = "cannot start the network library";
    return nullptr;
  }
  if (hostName.empty()) {
    error = "no host to join";
    return nullptr;
  }
  if (port == 0) {
    error = "port 0 cannot be joined";
    return nullptr;
  }
  ENetAddress address{};
  address.port = port;
  if (enet_address_set_host(&address, hostName.c_str()) != 0) {
    error = "cannot find the host \"" + hostName + "\"";
    return nullptr;
  }
  errno = 0;
  impl->host.reset(enet_host_create(nullptr, 1, kChannelCount, 0, 0));
  if (!impl->host) {
    error = "cannot open a UDP socket" + SystemReason();
    return nullptr;
  }
  impl->host->intercept = Intercept;
  impl->peer = enet_host_connect(impl->host.get(), &address, kChannelCount, 0);
  if (!impl->peer) {
    error = "cannot start joining " + AddressName(address);
    return nullptr;
  }
  impl->joinDeadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kJoinTimeoutMs);
  LimitSilence(*impl->host);
  return std::unique_ptr<Link>(new Link(std::move(impl)));
}

std::vector<LinkEvent> Link::Service(int timeoutMs) {
  std::vector<LinkEvent> out;
  Impl& m = *impl_;
  if (!m.host) return out;
  LimitSilence(*m.host);
  if (m.newcomer) m.Take(std::exchange(m.newcomer, nullptr), out);
  ServiceEvent se = m.Event();
  // One wait and one batch of datagrams; then what that batch queued. A
  // batch is one peer's: it ends where the peer leaves or another comes, and
  // what ENet holds beyond that is reported by the next Service.
  int got = enet_host_service(m.host.get(), &se.event, timeoutMs > 0 ? timeoutMs : 0);
  bool peerChanged = false;
  while (got > 0) {
    ENetEvent& e = se.event;
    switch (e.type) {
      case ENET_EVENT_TYPE_CONNECT:
        if (m.peer == e.peer) {  // a guest's own join
          m.connected = true;
          out.emplace_back(link_event::Connected{});
        } else if (out.empty()) {
          m.Take(e.peer, out);
        } else {
          m.newcomer = e.peer;
          peerChanged = true;
        }
        break;
      case ENET_EVENT_TYPE_RECEIVE:
        if (e.peer == m.peer)
          out.emplace_back(link_event::Received{
              {e.packet->data, e.packet->data + e.packet->dataLength},
              e.channelID == static_cast<uint8_t>(Channel::Poses) ? Channel::Poses
                                                                  : Channel::Reliable});
        enet_packet_destroy(e.packet);
        break;
      case ENET_EVENT_TYPE_DISCONNECT:
        if (e.peer != m.peer) break;
        m.Forget();
        out.emplace_back(link_event::Disconnected{e.data == kClosedByPeerData
                                                      ? DisconnectReason::ClosedByPeer
                                                      : DisconnectReason::TimedOut});
        peerChanged = true;
        break;
      case ENET_EVENT_TYPE_NONE: break;
    }
    got = peerChanged ? 0 : enet_host_check_events(m.host.get(), &se.event);
  }
  if (got < 0) {
    if (m.peer) enet_peer_reset(m.peer);
    m.Forget();
    m.newcomer = nullptr;
    out.emplace_back(link_event::Disconnected{DisconnectReason::Failed});
  } else if (m.peer && !m.connected && !m.gate.listening &&
             std::chrono::steady_clock::now() >= m.joinDeadline) {
    enet_peer_disconnect_now(m.peer, kClosedByPeerData);
    m.Forget();
    out.emplace_back(link_event::Disconnected{DisconnectReason::TimedOut});
  }
  return out;
}

bool Link::Send(std::span<const uint8_t> bytes, Channel channel) {
  Impl& m = *impl_;
  if (!m.connected || !m.peer) return false;
  ENetPacket* packet = enet_packet_create(
      bytes.data(), bytes.size(), channel == Channel::Reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
  if (!packet) return false;
  if (enet_peer_send(m.peer, static_cast<uint8_t>(channel), packet) != 0) {
    if (packet->referenceCount == 0) enet_packet_destroy(packet);
    return false;
  }
  return true;
}

void Link::Close() {
  Impl& m = *impl_;
  if (!m.host) return;
  if (m.peer && m.peer->state == ENET_PEER_STATE_CONNECTED) {
    enet_peer_disconnect(m.peer, kClosedByPeerData);
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kCloseWaitMs);
    ServiceEvent se = m.Event();
    bool acknowledged = false;
    while (!acknowledged) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                            deadline - std::chrono::steady_clock::now())
                            .count();
      if (left <= 0 || enet_host_service(m.host.get(), &se.event, static_cast<int>(left)) < 0)
        break;
      if (se.event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(se.event.packet);
      // The peer's own, not that of one let go earlier and still leaving.
      acknowledged = se.event.type == ENET_EVENT_TYPE_DISCONNECT && se.event.peer == m.peer;
      se.event.type = ENET_EVENT_TYPE_NONE;
    }
    if (!acknowledged) enet_peer_reset(m.peer);
  } else if (m.peer) {
    // Still joining: tell the host once, without waiting.
    enet_peer_disconnect_now(m.peer, kClosedByPeerData);
  }
  m.Forget();
  m.newcomer = nullptr;
  m.host.reset();
}

void Link::Flush() {
  if (impl_->host) enet_host_flush(impl_->host.get());
}

uint64_t Link::BytesSent() const { return impl_->host ? impl_->host->totalSentData : 0; }
uint64_t Link::BytesReceived() const { return impl_->host ? impl_->host->totalReceivedData : 0; }

void Link::LetPeerGo() {
  Impl& m = *impl_;
  if (!m.host || !m.peer) return;
  // What was queued for it (a refusal) goes out first; what it sends
  // meanwhile is not wanted.
  enet_peer_disconnect_later(m.peer, kClosedByPeerData);
  m.Forget();
}

void Link::KeepPeer() {
  Impl& m = *impl_;
  m.gate.peerKept = m.peer != nullptr;
}

bool Link::Connected() const { return impl_->connected; }

std::string Link::PeerName() const {
  return impl_->peer ? AddressName(impl_->peer->address) : std::string();
}

std::string Link::LocalAddress() const {
  ENetAddress a{};
  if (!impl_->host || enet_socket_get_address(impl_->host->socket, &a) != 0) return {};
  return AddressName(a);
}

uint16_t Link::LocalPort() const {
  ENetAddress a{};
  if (!impl_->host || enet_socket_get_address(impl_->host->socket, &a) != 0) return 0;
  return a.port;
}

int Link::StrayDatagrams() const { return impl_->gate.strays; }

}  // namespace kv::net
