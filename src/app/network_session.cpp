// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "app/network_session.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "app/game.h"
#include "app/input_stream.h"
#include "net/local_addresses.h"
#include "net/match_wire.h"
#include "net/net_constants.h"
#include "presentation/floating_messages.h"
#include "util/translate.h"

namespace kv {

namespace {

// Poses at most this often while men move; none while nothing moves.
constexpr double kPoseInterval = 1.0 / 30;
// The guest shows the host's men this far behind the newest pose, so that
// there are two poses to move between.
constexpr double kShowBehind = 2 * kPoseInterval;
constexpr size_t kPosesKept = 16;

// A rotation with these columns as a quaternion x, y, z, w.
std::array<float, 4> QuaternionOf(Vec3 x, Vec3 y, Vec3 z) {
  // The trace of the rotation is 4w² - 1, so a positive one means w is large enough to divide by.
  // Otherwise the largest diagonal element picks x, y or z as the divisor. In each branch s is
  // four times that component, which keeps the division away from zero. No rotation at all gives t
  // = 3, s = 4 and the quaternion 0, 0, 0, 1.
  float t = x.x + y.y + z.z;
  std::array<float, 4> q;
  if (t > 0) {
    float s = std::sqrt(t + 1) * 2;
    q = {(y.z - z.y) / s, (z.x - x.z) / s, (x.y - y.x) / s, s / 4};
  } else if (x.x > y.y && x.x > z.z) {
    float s = std::sqrt(1 + x.x - y.y - z.z) * 2;
    q = {s / 4, (y.x + x.y) / s, (z.x + x.z) / s, (y.z - z.y) / s};
  } else if (y.y > z.z) {
    float s = std::sqrt(1 + y.y - x.x - z.z) * 2;
    q = {(y.x + x.y) / s, s / 4, (z.y + y.z) / s, (z.x - x.z) / s};
  } else {
    float s = std::sqrt(1 + z.z - x.x - y.y) * 2;
    q = {(z.x + x.z) / s, (z.y + y.z) / s, s / 4, (x.y - y.x) / s};
  }
  return q;
}

// The rotation's y and z columns: a man's up and direction.
std::pair<Vec3, Vec3> UpAndDirection(const std::array<float, 4>& q) {
  // The inverse of QuaternionOf for two of its columns; the x column is left out because PlaceMan
  // takes just direction and up. The formulas hold for a unit quaternion, which Between sees to by
  // normalizing.
  auto [x, y, z, w] = q;
  Vec3 up{2 * (x * y - w * z), 1 - 2 * (x * x + z * z), 2 * (y * z + w * x)};
  Vec3 direction{2 * (x * z + w * y), 2 * (y * z - w * x), 1 - 2 * (x * x + y * y)};
  return {up, direction};
}

// Position and rotation of a man for the wire. The third axis is up cross direction, so the three
// columns form a right-handed rotation as long as up and direction are perpendicular; QuaternionOf
// relies on that.
net::ManPose PoseOf(const SceneObject& man) {
  Vec3 p = man.Position(), z = Normalize(man.Direction()), y = Normalize(man.Up());
  Vec3 x = Cross(y, z);
  return {{p.x, p.y, p.z}, QuaternionOf(x, y, z)};
}

// Between two poses: straight for the place, the shorter way for the turn.
net::ManPose Between(const net::ManPose& a, const net::ManPose& b, float t) {
  net::ManPose r;
  for (int i = 0; i < 3; ++i) r.position[i] = a.position[i] + (b.position[i] - a.position[i]) * t;
  float dot = 0;
  for (int i = 0; i < 4; ++i) dot += a.rotation[i] * b.rotation[i];
  // A quaternion and its negative are the same turn. With a negative dot product the second is
  // negated, or the blend would go the long way round and could pass near zero length. With the
  // sign applied, two unit quaternions blend to a squared length of at least 0.5, so the division
  // below is sound.
  float sign = dot < 0 ? -1.0f : 1.0f, length = 0;
  for (int i = 0; i < 4; ++i) {
    r.rotation[i] = a.rotation[i] + (sign * b.rotation[i] - a.rotation[i]) * t;
    length += r.rotation[i] * r.rotation[i];
  }
  for (float& c : r.rotation) c /= std::sqrt(length);
  return r;
}

}  // namespace

// Sent in Hello and compared with the friend's in Greeted, so it takes part in deciding whether
// two games may play each other.
const char* GameVersion() { return KV_VERSION; }

// Opens the link for the chosen role and hooks the session into the game: a host records match
// events for its friend, a guest sends its strokes to the host. Returns null when the link cannot
// be opened, before any hook is set, with error as the link left it.
std::unique_ptr<NetworkSession> NetworkSession::Start(Game& game, InputStream& input,
                                                      const Options& options, std::ostream& out,
                                                      std::string& error) {
  std::unique_ptr<net::Link> link = options.network == NetworkRole::Host
                                        ? net::Link::Host(options.port, error)
                                        : net::Link::Join(options.peerHost, options.port, error);
  if (!link) return nullptr;
  std::unique_ptr<NetworkSession> s(
      new NetworkSession(game, input, options.network, std::move(link), out));
  // The hooks keep this plain pointer. It stays good when the unique_ptr is moved, since the
  // session itself does not move, and the destructor takes both hooks away.
  NetworkSession* self = s.get();
  if (s->role_ == NetworkRole::Host) {
    // Events are queued here and leave in AfterFrame. Those that happen with no friend seated are
    // skipped, as are those ToWire has no wire form for.
    s->follower_ = game.followers.Follow([self](const MatchEvent& e, const MatchState& state) {
      if (!self->game_.seats.remote.FriendSeated()) return;
      if (auto w = net::ToWire(e, state)) self->events_.push_back(*w);
    });
  } else {
    game.seats.followedReferee.sendStrike = [self](int man, Vec3 d, float seconds) {
      // A stroke that cannot be put into a command is not sent. One that can is flushed at once,
      // so it does not wait for the next Service.
      if (auto strike = net::StrikeCommandOf(static_cast<uint8_t>(man), d, seconds)) {
        self->Send(*strike);
        self->link_->Flush();
      }
    };
  }
  if (s->role_ == NetworkRole::Host) {
    // Where the friend finds this machine: every address printed, the first shown.
    std::string port = std::to_string(s->link_->LocalPort());
    out << "waiting for a friend to join on port " << port << " at";
    // Two addresses on port 4000 print as "a:4000, b:4000", and a:4000 is kept for the status
    // line. With no address found, hostAt_ stays empty and the status shows its text alone.
    for (const std::string& address : net::LocalAddresses()) {
      std::string at = address + ':' + port;
      out << (s->hostAt_.empty() ? " " : ", ") << at;
      if (s->hostAt_.empty()) s->hostAt_ = at;
    }
    out << '\n';
    s->ShowWaiting();
  } else {
    s->host_ = options.peerHost;
    s->port_ = options.port;
    out << "joining " << s->Target() << '\n';
    s->SetStatus(MarkText("Joining"), s->Target());
  }
  return s;
}

NetworkSession::NetworkSession(Game& game, InputStream& input, NetworkRole role,
                               std::unique_ptr<net::Link> link, std::ostream& out)
    : game_(game), input_(input), role_(role), link_(std::move(link)), out_(out) {}

NetworkSession::~NetworkSession() {
  // Close comes first, while the link is still there to give its totals. The hooks must go too, as
  // both hold a pointer to this session.
  Close();
  if (follower_) game_.followers.Stop(follower_);
  game_.seats.followedReferee.sendStrike = nullptr;
}

int NetworkSession::Dropped() const {
  // Three parts: messages and peers this session rejected, stray datagrams of links replaced by
  // Rejoin, and those of the present link.
  return dropped_ + droppedBefore_ + (link_ ? link_->StrayDatagrams() : 0);
}

void NetworkSession::Close() {
  // The destructor calls this again after an explicit Close; closed_ keeps the totals from being
  // printed twice.
  if (!link_ || closed_) return;
  closed_ = true;
  out_ << "network: sent " << bytesSentBefore_ + link_->BytesSent() << " bytes (" << posesSent_
       << " poses), received " << bytesReceivedBefore_ + link_->BytesReceived() << " bytes\n";
  link_->Close();
}

void NetworkSession::Send(const net::Message& m) {
  std::vector<uint8_t> bytes = net::Encode(m);
  bool poses = std::holds_alternative<net::Poses>(m);
  // A lost pose is made good by the next one, so poses have their own channel. Everything else
  // changes the match or the greeting and must arrive.
  link_->Send(bytes, poses ? net::Channel::Poses : net::Channel::Reliable);
  if (poses) ++posesSent_;
}

void NetworkSession::Service() {
  // Comes before the link is read, because it may let the peer go or, through Rejoin, replace
  // link_. Nothing in the loop below replaces the link while its events are being handled.
  FollowChoice();
  if (stage_ == Stage::Over) {
    link_->Service();  // a parting still goes out; what comes is not wanted
    return;
  }
  if (stage_ == Stage::Greeting &&
      game_.platform.Now() - greetingSince_ >= net::kGreetingTimeoutMs / 1000.0) {
    ++dropped_;  // the peer, as a bad message would be
    return Parted(MarkText("The friend did not greet in time"));
  }
  for (net::LinkEvent& e : link_->Service()) {
    if (std::holds_alternative<net::link_event::Connected>(e)) {
      if (stage_ == Stage::Greeting) {  // the link took another in its place
        ++dropped_;
        out_ << "let go " << peer_ << ": another came before it greeted\n";
      }
      peer_ = link_->PeerName();
      // The count of bad messages is per peer, so a newcomer does not inherit those of the one
      // before.
      peerDropped_ = 0;
      stage_ = Stage::Greeting;
      greetingSince_ = game_.platform.Now();
      out_ << "connected to " << peer_ << '\n';
      // Both sides send Hello on connecting, and each checks the other's in Greeted.
      Send(net::Hello{net::kProtocolVersion, GameVersion()});
    } else if (auto* r = std::get_if<net::link_event::Received>(&e)) {
      Received(r->bytes);
    } else if (auto* d = std::get_if<net::link_event::Disconnected>(&e)) {
      // A guest still waiting was never connected, so this is a failed join. A host that is
      // waiting has no friend to part from and ignores the event.
      if (stage_ == Stage::Waiting && role_ == NetworkRole::Guest) {
        Parted(MarkText("Nobody answered at"));
      } else if (stage_ == Stage::Greeting || stage_ == Stage::Playing) {
        Parted(d->why == net::DisconnectReason::TimedOut ? MarkText("The friend went silent")
                                                         : MarkText("The friend left"));
      }
    }
    // A peer let go is done with: the rest of the batch was its.
    if (stage_ == Stage::Over || !link_->Connected()) return;
  }
  if (stage_ == Stage::Playing && role_ == NetworkRole::Guest) PlaceMen();
}

void NetworkSession::FollowChoice() {
  bool network = game_.opponentChoice.NetworkChosen();
  if (role_ == NetworkRole::Host) {
    // A host with another opponent chosen lets the friend go once their
    // matches are over (the game has said so), and turns others away.
    if (stage_ == Stage::Playing && !game_.seats.remote.FriendSeated() && !network)
      return LeaveFriend();
    // The status is set again just when the choice has changed since ShowWaiting last ran, not at
    // every call.
    if (stage_ == Stage::Waiting && network != showsWaiting_) ShowWaiting();
    return;
  }
  // The guest's choice holds from the host's next match, as every choice of
  // opponent does, and at once between matches.
  bool betweenMatches = game_.match.over();
  bool joining = stage_ == Stage::Waiting || stage_ == Stage::Greeting;
  if (!network && (joining || (stage_ == Stage::Playing && betweenMatches))) return LeaveFriend();
  if (stage_ == Stage::Over && network && betweenMatches) Rejoin();
}

void NetworkSession::LeaveFriend() {
  link_->LetPeerGo();
  // Printed before peer_ is cleared. A guest that has not connected yet has no peer name, so the
  // address it was joining stands in.
  out_ << "left " << (peer_.empty() ? Target() : peer_) << '\n';
  peer_.clear();
  announce_ = false;
  if (role_ == NetworkRole::Guest) {
    // Over still services the link, which lets the parting go out, and Rejoin can leave this stage
    // if the network is chosen again. The host instead keeps its port and waits for the next
    // friend.
    stage_ = Stage::Over;
    SetStatus(nullptr);
    game_.seats.remote.FollowHost(false);
  } else {
    stage_ = Stage::Waiting;
    ShowWaiting();
  }
  Say(MarkText("Left network play"));
}

void NetworkSession::Rejoin() {
  std::string error;
  std::unique_ptr<net::Link> link = net::Link::Join(host_, port_, error);
  if (!link) {
    out_ << "--join: " << error << '\n';
    Say(MarkText("Nobody answered at"), Target());
    game_.seats.GiveUpNetwork();
    return;
  }
  // The counters belong to the link and go with it, so they are added up before the new link takes
  // its place; Close and Dropped count over all links.
  bytesSentBefore_ += link_->BytesSent();
  bytesReceivedBefore_ += link_->BytesReceived();
  droppedBefore_ += link_->StrayDatagrams();
  link_ = std::move(link);
  // Poses of the former connection must not be blended with new ones, and the new host may number
  // its poses from a lower value, which the old lastSequence_ would reject.
  arrivals_.clear();
  lastSequence_ = placedSequence_ = 0;
  stage_ = Stage::Waiting;
  out_ << "joining " << Target() << '\n';
  SetStatus(MarkText("Joining"), Target());
}

void NetworkSession::Received(std::span<const uint8_t> bytes) {
  // Checks run from the general to the particular: the bytes decode, the stage allows the message,
  // then the sender's role does. A failure at any of them goes to Drop, which counts it against
  // the peer.
  net::DecodeResult d = net::Decode(bytes);
  if (!d.message) return Drop(d.error);
  const net::Message& m = *d.message;
  if (auto* hello = std::get_if<net::Hello>(&m)) {
    if (stage_ != Stage::Greeting) return Drop("a second Hello");
    return Greeted(*hello);
  }
  if (auto* refused = std::get_if<net::Refused>(&m)) {
    if (role_ != NetworkRole::Guest || stage_ != Stage::Greeting)
      return Drop("Refused out of turn");
    return Refused(refused->reason);
  }
  if (std::holds_alternative<net::Welcome>(m)) {
    if (role_ != NetworkRole::Guest || stage_ != Stage::Greeting)
      return Drop("Welcome out of turn");
    StartPlaying();
    game_.seats.remote.FollowHost(true);
    return;
  }
  if (stage_ != Stage::Playing)
    return Drop(std::string(net::MessageName(m)) + " before the greeting");
  // What each side may send the other once playing.
  bool fromGuest =
      std::holds_alternative<net::StrikeCommand>(m) || std::holds_alternative<net::ChooseMan>(m);
  // The host takes just the guest's kinds of message and the guest just the host's. A RuleState
  // reaching a host gives false != true and is dropped; a StrikeCommand reaching a host gives true
  // != true and goes on.
  if (fromGuest != (role_ == NetworkRole::Host))
    return Drop(std::string(net::MessageName(m)) + " is not the " +
                (role_ == NetworkRole::Host ? "guest's" : "host's") + " to send");
  if (auto* strike = std::get_if<net::StrikeCommand>(&m)) return FriendStruck(*strike);
  if (auto* rules = std::get_if<net::RuleState>(&m)) return FollowRules(*rules);
  if (auto* events = std::get_if<net::Events>(&m)) return FollowEvents(*events);
  if (auto* poses = std::get_if<net::Poses>(&m)) {
    // Sequenced: a late pose was dropped on the way; an old one from a
    // previous host is not kept.
    if (poses->sequence <= lastSequence_ && !arrivals_.empty()) return;
    lastSequence_ = poses->sequence;
    // Stamped with this machine's clock, so PlaceMen can tell how far the host's clock has run
    // since.
    arrivals_.push_back({*poses, game_.platform.Now()});
    if (arrivals_.size() > kPosesKept) arrivals_.pop_front();
  }
}

void NetworkSession::FriendStruck(const net::StrikeCommand& strike) {
  // First the command's own values, then whether the friend may strike with this man now. The
  // stroke is then handed to the input stream rather than applied here.
  if (std::string why = net::CheckStrike(strike); !why.empty()) return Drop(why);
  if (std::string why; !game_.seats.remote.MayStrike(strike.man, why)) return Drop(why);
  Vec3 d = net::StrokeOf(strike);
  FriendEvent e{FriendEvent::Kind::Strike, strike.man, d.x, d.y, d.z, strike.drawSeconds};
  input_.Hand(e);
}

void NetworkSession::AfterFrame() {
  if (role_ != NetworkRole::Host || stage_ != Stage::Playing || !game_.seats.remote.FriendSeated())
    return;
  if (announce_) {
    Say(MarkText("Playing a friend at"), peer_);
    announce_ = false;
  }
  // Rules leave before events because the guest reads events against its match state, which
  // FollowRules sets. An unchanged state is not repeated.
  net::RuleState rules = net::RuleStateOf(game_.match);
  if (!sentRules_ || rules != *sentRules_) {
    Send(rules);
    sentRules_ = rules;
  }
  // With a limit of 4, ten events would leave as 4, 4 and 2, in the order they happened.
  for (size_t i = 0; i < events_.size(); i += net::kMaxEventsPerMessage) {
    net::Events batch;
    batch.events.assign(events_.begin() + static_cast<long>(i),
                        events_.begin() + static_cast<long>(std::min(
                                              events_.size(), i + net::kMaxEventsPerMessage)));
    Send(batch);
  }
  events_.clear();
  SendPoses();
  link_->Flush();  // this frame's news leave now, not a frame later
}

void NetworkSession::SendPoses() {
  double now = game_.platform.Now();
  // A negative posesSentAt_ means none was sent yet. The small allowance matters at 60 frames a
  // second: two frames may come out a hair under 1/30, and without it the pose would wait for a
  // third.
  if (posesSentAt_ >= 0 && now - posesSentAt_ < kPoseInterval - 1e-9) return;
  net::Poses p;
  int i = 0;
  for (Side side : {Side::White, Side::Black}) {
    const SceneObject& group = game_.desk.Men(side);
    // White fills the first places and Black follows on. PlaceMen gives each side half of
    // kWireMen, so the two agree when each group has that many men, in the same order.
    for (size_t k = 0; k < group.ChildCount() && i < net::kWireMen; ++k)
      p.men[i++] = PoseOf(group.Child(k));
  }
  // Returns without touching posesSentAt_, so after a rest the first movement goes out without
  // waiting for the interval.
  if (sentPoses_ && p.men == sentPoses_->men) return;
  p.sequence = ++poseSequence_;
  p.simTime = static_cast<float>(game_.physics.Time());
  Send(p);
  sentPoses_ = p;
  posesSentAt_ = now;
}

void NetworkSession::FollowRules(const net::RuleState& s) {
  // A draw of this game's own person goes on until the stroke is sent.
  game_.match.Follow(net::FollowedState(s, game_.match.state()));
}

void NetworkSession::FollowEvents(const net::Events& e) {
  for (const net::WireEvent& w : e.events) {
    std::optional<MatchEvent> event = net::FromWire(w, game_.match.state());
    // The rest of the batch is given up, while events before this one stay applied.
    if (!event) return Drop("an event about a man this game does not have");
    game_.ApplyMatchEvent(*event);
    if (announce_ && std::holds_alternative<event::MatchStarted>(*event)) {
      Say(MarkText("Playing a friend at"), peer_);
      announce_ = false;
    }
  }
}

void NetworkSession::PlaceMen() {
  if (arrivals_.empty()) return;
  // The host's clock as this game has it, a little behind the newest pose.
  const Arrival& newest = arrivals_.back();
  // Say poses stand at 10.000, 10.033 and 10.067 and the newest came 0.02 seconds ago: 10.067 +
  // 0.02 - 0.067 is 10.020. The men are then shown between the first two, with t = 0.020 / 0.033 =
  // 0.6.
  double hostTime = newest.poses.simTime + (game_.platform.Now() - newest.at) - kShowBehind;
  // Should the time fall before the oldest pose, both pointers stay on it and the men are shown
  // there.
  const net::Poses* from = &arrivals_.front().poses;
  const net::Poses* to = from;
  for (const Arrival& a : arrivals_) {
    if (a.poses.simTime <= hostTime)
      from = to = &a.poses;
    else {
      to = &a.poses;
      break;
    }
  }
  // Past the newest pose the men stand as it has them: placed once, not every frame.
  if (to == &newest.poses && from == to) {
    // Reached when no newer pose has come for the length of kShowBehind, or when there is just one
    // pose. Placing that pose again each frame would change nothing.
    if (placedSequence_ == newest.poses.sequence) return;
    placedSequence_ = newest.poses.sequence;
  }
  float span = to->simTime - from->simTime;
  // When both ends are the same pose the span is zero, and t = 1 avoids dividing by it.
  float t = span > 0 ? std::clamp(static_cast<float>((hostTime - from->simTime) / span), 0.0f, 1.0f)
                     : 1.0f;
  int i = 0;
  for (Side side : {Side::White, Side::Black})
    for (int k = 0; k < net::kWireMen / 2; ++k, ++i) {
      net::ManPose pose = Between(from->men[i], to->men[i], t);
      auto [up, direction] = UpAndDirection(pose.rotation);
      game_.desk.PlaceMan(side, k, {pose.position[0], pose.position[1], pose.position[2]},
                          direction, up);
    }
}

void NetworkSession::Greeted(const net::Hello& hello) {
  // A refusing host sends its reason before Refused lets the peer go; a refusing guest just
  // leaves.
  std::optional<net::RefusalReason> refusal = net::RefusalOf(hello, GameVersion());
  if (refusal) {
    if (role_ == NetworkRole::Host) Send(net::Refused{*refusal});
    out_ << "the friend's game "
         << (hello.protocol != net::kProtocolVersion
                 ? "speaks protocol " + std::to_string(hello.protocol)
                 : "is version " + hello.gameVersion)
         << "; this one is version " << GameVersion() << " with protocol " << net::kProtocolVersion
         << '\n';
    return Refused(*refusal);
  }
  if (role_ == NetworkRole::Guest) return;  // the host's Welcome follows
  if (!game_.opponentChoice.NetworkChosen()) return TurnAway();
  Send(net::Welcome{Opposite(game_.match.opening())});
  link_->KeepPeer();  // others who come now are turned away
  // The new friend knows nothing of this match, so the rules and poses count as unsent even if
  // they have not changed, and events queued earlier are dropped.
  sentRules_.reset();
  sentPoses_.reset();
  events_.clear();
  // Seating goes through the input stream, and AfterFrame sends nothing until the friend is
  // seated.
  input_.Hand(FriendEvent{FriendEvent::Kind::Joined});
  StartPlaying();
}

void NetworkSession::TurnAway() {
  // The reason must be sent while there is still a peer to send it to. The status line is left to
  // FollowChoice.
  Send(net::Refused{net::RefusalReason::Busy});
  out_ << "turned away " << peer_ << ": this game plays another opponent\n";
  Say(MarkText("Turned away a friend at"), peer_);
  link_->LetPeerGo();
  peer_.clear();
  stage_ = Stage::Waiting;
}

void NetworkSession::StartPlaying() {
  stage_ = Stage::Playing;
  out_ << "playing " << peer_ << '\n';
  announce_ = true;  // said once the friend's match has begun, which clears the screen
  SetStatus(MarkText("Playing a friend at"), peer_);
}

void NetworkSession::Refused(net::RefusalReason reason) {
  const char* why = reason == net::RefusalReason::Busy
                        ? MarkText("The host already plays someone")
                        : MarkText("The friend's game is another version");
  out_ << Translate(why) << '\n';
  Parted(why);
}

void NetworkSession::Drop(const std::string& why) {
  ++dropped_;
  // dropped_ runs for the whole session, peerDropped_ for this peer; the latter reaching
  // kMostDropped ends the connection. Once the stage is Over there is nobody left to part from.
  ++peerDropped_;
  out_ << "dropped a message from " << (peer_.empty() ? "the peer" : peer_) << ": " << why << '\n';
  if (peerDropped_ < kMostDropped || stage_ == Stage::Over) return;
  Parted(MarkText("The friend sent too many bad messages"));
}

void NetworkSession::Parted(const char* text) {
  link_->LetPeerGo();
  out_ << (peer_.empty() ? std::string("the link") : peer_) << ": " << text << '\n';
  // Worked out before the stage changes below: a guest that never connected is told which address
  // did not answer.
  std::string detail = role_ == NetworkRole::Guest && stage_ == Stage::Waiting ? Target() : "";
  peer_.clear();
  announce_ = false;
  // A peer that was never seated, such as one that failed the greeting, has no seat to leave.
  if (game_.seats.remote.FriendSeated()) input_.Hand(FriendEvent{FriendEvent::Kind::Left});
  if (role_ == NetworkRole::Guest) {
    game_.seats.GiveUpNetwork();
    game_.seats.remote.FollowHost(false);  // its own match begins, with the screen cleared
    Say(text, detail);
    stage_ = Stage::Over;
    SetStatus(nullptr);
    return;
  }
  Say(text, detail);
  // The host's port stays open: another friend may join.
  stage_ = Stage::Waiting;
  ShowWaiting();
}

void NetworkSession::Say(const char* english, const std::string& detail) {
  if (!game_.messages) return;
  std::string text = ShownText(english);
  if (!detail.empty()) text += ' ' + detail;
  game_.messages->AddMessage(text);
}

void NetworkSession::ShowWaiting() {
  // Remembered so that FollowChoice can see when the choice no longer matches what is shown.
  showsWaiting_ = game_.opponentChoice.NetworkChosen();
  if (showsWaiting_)
    SetStatus(MarkText("Waiting for a friend at"), hostAt_);
  else
    SetStatus(nullptr);
}

std::string NetworkSession::Target() const { return host_ + ':' + std::to_string(port_); }

void NetworkSession::SetStatus(const char* english, const std::string& detail) {
  // A null text clears the line, and any detail is then ignored.
  game_.networkStatus = english ? ShownText(english) : "";
  if (english && !detail.empty()) game_.networkStatus += ' ' + detail;
}

}  // namespace kv
