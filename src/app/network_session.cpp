// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "app/network_session.h"

#include <ostream>

#include "app/game.h"
#include "net/net_constants.h"
#include "presentation/floating_messages.h"
#include "util/translate.h"

namespace kv {

const char* GameVersion() { return KV_VERSION; }

std::unique_ptr<NetworkSession> NetworkSession::Start(Game& game, const Options& options,
                                                      std::ostream& out, std::string& error) {
  std::unique_ptr<net::Link> link =
      options.network == NetworkRole::Host ? net::Link::Host(options.port, error)
                                           : net::Link::Join(options.peerHost, options.port, error);
  if (!link) return nullptr;
  std::unique_ptr<NetworkSession> s(
      new NetworkSession(game, options.network, std::move(link), out));
  std::string where = s->role_ == NetworkRole::Host
                          ? "port " + std::to_string(s->link_->LocalPort())
                          : options.peerHost + ':' + std::to_string(options.port);
  if (s->role_ == NetworkRole::Host) {
    out << "waiting for a friend to join on " << where << '\n';
    s->SetStatus(MarkText("Waiting for a friend on"), where);
  } else {
    out << "joining " << where << '\n';
    s->target_ = where;
    s->SetStatus(MarkText("Joining"), where);
  }
  return s;
}

NetworkSession::NetworkSession(Game& game, NetworkRole role, std::unique_ptr<net::Link> link,
                               std::ostream& out)
    : game_(game), role_(role), link_(std::move(link)), out_(out) {}

NetworkSession::~NetworkSession() { Close(); }

int NetworkSession::Dropped() const { return dropped_ + (link_ ? link_->StrayDatagrams() : 0); }

void NetworkSession::Close() {
  if (link_) link_->Close();
}

void NetworkSession::Send(const net::Message& m) {
  std::vector<uint8_t> bytes = net::Encode(m);
  bool poses = std::holds_alternative<net::Poses>(m);
  link_->Send(bytes, poses ? net::Channel::Poses : net::Channel::Reliable);
}

void NetworkSession::Service() {
  if (stage_ == Stage::Over) return;
  for (net::LinkEvent& e : link_->Service()) {
    if (std::holds_alternative<net::link_event::Connected>(e)) {
      peer_ = link_->PeerName();
      stage_ = Stage::Greeting;
      out_ << "connected to " << peer_ << '\n';
      Send(net::Hello{net::kProtocolVersion, GameVersion()});
    } else if (auto* r = std::get_if<net::link_event::Received>(&e)) {
      Received(r->bytes);
    } else if (auto* d = std::get_if<net::link_event::Disconnected>(&e)) {
      if (stage_ == Stage::Waiting && role_ == NetworkRole::Guest) {
        Parted(MarkText("Nobody answered at"));
      } else if (stage_ == Stage::Greeting || stage_ == Stage::Playing) {
        Parted(d->why == net::DisconnectReason::TimedOut ? MarkText("The friend went silent")
                                                         : MarkText("The friend left"));
      }
    }
    if (stage_ == Stage::Over) return;
  }
}

void NetworkSession::Received(std::span<const uint8_t> bytes) {
  net::DecodeResult d = net::Decode(bytes);
  if (!d.message) return Drop(d.error);
  const net::Message& m = *d.message;
  if (auto* hello = std::get_if<net::Hello>(&m)) {
    if (stage_ != Stage::Greeting) return Drop("a second Hello");
    return Greeted(*hello);
  }
  if (auto* refused = std::get_if<net::Refused>(&m)) {
    if (role_ != NetworkRole::Guest || stage_ != Stage::Greeting) return Drop("Refused out of turn");
    return Refused(refused->reason);
  }
  if (std::holds_alternative<net::Welcome>(m)) {
    if (role_ != NetworkRole::Guest || stage_ != Stage::Greeting) return Drop("Welcome out of turn");
    stage_ = Stage::Playing;
    out_ << "playing " << peer_ << '\n';
    Say(MarkText("Playing a friend at"), peer_);
    SetStatus(MarkText("Playing a friend at"), peer_);
    return;
  }
  if (stage_ != Stage::Playing)
    return Drop(std::string(net::MessageName(m)) + " before the greeting");
  // What each side may send the other once playing.
  bool fromGuest = std::holds_alternative<net::StrikeCommand>(m) ||
                   std::holds_alternative<net::ChooseMan>(m);
  if (fromGuest != (role_ == NetworkRole::Host))
    return Drop(std::string(net::MessageName(m)) + " is not the " +
                (role_ == NetworkRole::Host ? "guest's" : "host's") + " to send");
  if (auto* strike = std::get_if<net::StrikeCommand>(&m)) {
    if (std::string why = net::CheckStrike(*strike); !why.empty()) return Drop(why);
  }
}

void NetworkSession::Greeted(const net::Hello& hello) {
  std::optional<net::RefusalReason> refusal = net::RefusalOf(hello, GameVersion());
  if (refusal) {
    if (role_ == NetworkRole::Host) Send(net::Refused{*refusal});
    out_ << "the friend's game " << (hello.protocol != net::kProtocolVersion
                                         ? "speaks protocol " + std::to_string(hello.protocol)
                                         : "is version " + hello.gameVersion)
         << "; this one is version " << GameVersion() << " with protocol "
         << net::kProtocolVersion << '\n';
    return Refused(*refusal);
  }
  if (role_ == NetworkRole::Guest) return;  // the host's Welcome follows
  Send(net::Welcome{Side::White});
  stage_ = Stage::Playing;
  out_ << "playing " << peer_ << '\n';
  Say(MarkText("Playing a friend at"), peer_);
  SetStatus(MarkText("Playing a friend at"), peer_);
}

void NetworkSession::Refused(net::RefusalReason reason) {
  const char* why = reason == net::RefusalReason::Busy ? MarkText("The host already plays someone")
                                                       : MarkText("The friend's game is another version");
  out_ << Translate(why) << '\n';
  Parted(why);
}

void NetworkSession::Drop(const std::string& why) {
  ++dropped_;
  out_ << "dropped a message from " << (peer_.empty() ? "the peer" : peer_) << ": " << why << '\n';
  if (dropped_ < kMostDropped || stage_ == Stage::Over) return;
  Parted(MarkText("The friend sent too many bad messages"));
}

void NetworkSession::Parted(const char* text) {
  link_->LetPeerGo();
  out_ << (peer_.empty() ? std::string("the link") : peer_) << ": " << text << '\n';
  bool guestWithoutHost = role_ == NetworkRole::Guest;
  Say(text, role_ == NetworkRole::Guest && stage_ == Stage::Waiting ? target_ : "");
  peer_.clear();
  if (guestWithoutHost) {
    stage_ = Stage::Over;
    SetStatus(nullptr);
    return;
  }
  // The host's port stays open: another friend may join.
  stage_ = Stage::Waiting;
  SetStatus(MarkText("Waiting for a friend on"), "port " + std::to_string(link_->LocalPort()));
}

void NetworkSession::Say(const char* english, const std::string& detail) {
  if (!game_.messages) return;
  std::string text = ShownText(english);
  if (!detail.empty()) text += ' ' + detail;
  game_.messages->AddMessage(text);
}

void NetworkSession::SetStatus(const char* english, const std::string& detail) {
  game_.networkStatus = english ? ShownText(english) : "";
  if (!detail.empty()) game_.networkStatus += ' ' + detail;
}

}  // namespace kv
