// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// The messages of play over the network and their bytes. The host runs the
// rules and the physics; the guest shows what the host sends and sends its
// strikes. Pure: no sockets, no game objects; the bytes come from a peer no
// one trusts, so Decode checks every field and never throws.
//
// A message on the wire: its type (u8), its payload's length (u16, little
// endian), the payload. Integers are little endian, floats IEEE-754 binary32
// little endian, bools 0 or 1, strings a length byte and the bytes.
#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <variant>
#include <vector>

#include "game/game_constants.h"
#include "game/match.h"  // the match line
#include "game/match_events.h"
#include "net/net_constants.h"
#include "util/vec.h"

namespace kv::net {

inline constexpr int kWireMen = 2 * game::kMenPerSide;

enum class RefusalReason : uint8_t { ProtocolMismatch, GameVersionMismatch, Busy };

// Both sides send it first. Its layout never changes, so a peer of another
// protocol is told so rather than sent bytes it cannot read.
struct Hello {
  uint16_t protocol = kProtocolVersion;
  std::string gameVersion;  // 1 to 32 printable ASCII bytes
  bool operator==(const Hello&) const = default;
};
// The host turns the guest away; it closes the connection after it.
struct Refused {
  RefusalReason reason = RefusalReason::Busy;
  bool operator==(const Refused&) const = default;
};
// Host to guest after a good handshake.
struct Welcome {
  Side guestSide = Side::Black;
  bool operator==(const Welcome&) const = default;
};
// Guest to host: strike one of the guest's men.
struct StrikeCommand {
  uint8_t man = 0;  // 0 to 7 within the guest's side
  // The stroke's level part, of length 0.5 to 2: its heading, and below 1
  // the stroke's lift (StrokeOf); longer counts as 1.
  float directionX = 0, directionZ = 1;
  float drawSeconds = 0;  // 0 to Match::kDrawSeconds + Match::kHoldSeconds
  bool operator==(const StrikeCommand&) const = default;
};
// Guest to host: the man the guest has chosen, so the host can show it.
struct ChooseMan {
  int8_t man = -1;  // -1 none, else 0 to 7
  bool operator==(const ChooseMan&) const = default;
};
struct ManPose {
  std::array<float, 3> position{};            // |each| <= kMaxCoordinate
  std::array<float, 4> rotation{0, 0, 0, 1};  // quaternion x, y, z, w, of length about 1
  bool operator==(const ManPose&) const = default;
};
// Host to guest, unreliable: where the men are. A guest keeps the latest sequence.
struct Poses {
  uint32_t sequence = 0;
  float simTime = 0;
  std::array<ManPose, kWireMen> men{};  // white 0..7, then black 0..7
  bool operator==(const Poses&) const = default;
};

struct Score {
  uint8_t whiteLost = 0, blackLost = 0;
  bool operator==(const Score&) const = default;
};

// Whom a host's message names, as the wire has always told it: the host's own
// person, or the one the host plays. A hit is marked the opponent's only when
// the computer struck it.
enum class WirePlayer : uint8_t { HostPerson, HostOpponent };

// The turn as sent: kv::TurnCode's numbers.
enum class WireTurn : uint8_t { ToStrike, Drawing, Rolling, ComputerDrawing, ComputerToStrike };

// The match's events (kv::MatchEvent) as sent: a man is its index in its side.
namespace wire {
struct MatchStarted {
  Side personSide = Side::Black;
  bool operator==(const MatchStarted&) const = default;
};
struct RoundSetUp {
  uint8_t whiteLine = 1, blackLine = 1;  // 1 to Match::kMatchLine
  bool operator==(const RoundSetUp&) const = default;
};
struct HitStruck {
  WirePlayer striker = WirePlayer::HostPerson;
  Side side = Side::White;
  uint8_t man = 0;     // 0 to 7 within side
  float loudness = 0;  // 0 to 1
  bool weakened = false;
  bool operator==(const HitStruck&) const = default;
};
struct HitJudged {
  uint8_t outcome = kFirstOutcome;  // kFirstOutcome to kLastOutcome
  bool operator==(const HitJudged&) const = default;
};
struct ComputerHumbled {
  bool operator==(const ComputerHumbled&) const = default;
};
struct RoundDrawn {
  Score score;
  bool operator==(const RoundDrawn&) const = default;
};
struct RoundWon {
  Side winner = Side::White;
  Score score;
  bool operator==(const RoundWon&) const = default;
};
struct MatchWon {
  Side winner = Side::White;
  Score score;
  bool operator==(const MatchWon&) const = default;
};
struct TurnChanged {
  WirePlayer toMove = WirePlayer::HostPerson;
  bool operator==(const TurnChanged&) const = default;
};
struct PersonToStrike {
  bool operator==(const PersonToStrike&) const = default;
};
struct DrawDropped {
  bool operator==(const DrawDropped&) const = default;
};
}  // namespace wire

// An event on the wire: the number that tells its kind, the struct it travels
// as, and the match's event it stands for.
template <uint8_t Kind, typename Sent, typename Told>
struct EventKind {
  static constexpr uint8_t kKind = Kind;
  using Wire = Sent;
  using Event = Told;
};

// Where T stands among Ts: its index, or sizeof...(Ts) when it is none of them.
template <typename T, typename... Ts>
constexpr size_t IndexAmong() {
  constexpr bool same[] = {std::is_same_v<T, Ts>...};
  return static_cast<size_t>(std::find(std::begin(same), std::end(same), true) - std::begin(same));
}

template <typename... Kinds>
struct EventKindList {
  using WireEvent = std::variant<typename Kinds::Wire...>;
  // The kind number of each of WireEvent's alternatives.
  static constexpr std::array<uint8_t, sizeof...(Kinds)> kKinds{Kinds::kKind...};
  static_assert(
      [] {
        std::array<uint8_t, sizeof...(Kinds)> k = kKinds;
        std::sort(k.begin(), k.end());
        return std::adjacent_find(k.begin(), k.end()) == k.end();
      }(),
      "every kind has a number of its own");

  // The struct a match's event travels as, and the match's event a struct stands for.
  template <typename Event>
  using WireOf =
      std::variant_alternative_t<IndexAmong<Event, typename Kinds::Event...>(), WireEvent>;
  template <typename Wire>
  using EventOf = std::tuple_element_t<IndexAmong<Wire, typename Kinds::Wire...>(),
                                       std::tuple<typename Kinds::Event...>>;
};

// The events on the wire: the one list of which events are sent, as what, and
// under which number. The writer and the reader take their kind numbers from
// it, and ToWire and FromWire (match_wire.h) which struct twins which event.
// A kind keeps its number for good.
using EventKinds = EventKindList<EventKind<1, wire::MatchStarted, event::MatchStarted>,
                                 EventKind<2, wire::RoundSetUp, event::RoundSetUp>,
                                 EventKind<3, wire::HitStruck, event::HitStruck>,
                                 EventKind<4, wire::HitJudged, event::HitJudged>,
                                 EventKind<5, wire::ComputerHumbled, event::ComputerHumbled>,
                                 EventKind<6, wire::RoundDrawn, event::RoundDrawn>,
                                 EventKind<7, wire::RoundWon, event::RoundWon>,
                                 EventKind<8, wire::MatchWon, event::MatchWon>,
                                 EventKind<9, wire::TurnChanged, event::TurnChanged>,
                                 EventKind<10, wire::PersonToStrike, event::TurnToStrike>,
                                 EventKind<11, wire::DrawDropped, event::DrawDropped>>;
using WireEvent = EventKinds::WireEvent;

// Host to guest: the match's events in their order.
struct Events {
  std::vector<WireEvent> events;  // at most kMaxEventsPerMessage
  bool operator==(const Events&) const = default;
};

// What the rules have seen (Match::Tally).
struct WireTally {
  uint32_t rounds = 0, draws = 0, whiteRounds = 0, blackRounds = 0;
  uint32_t whiteMatchWins = 0, blackMatchWins = 0;
  uint8_t lastOutcome = 0;  // 0 before any judgement, else kFirstOutcome to kLastOutcome
  bool operator==(const WireTally&) const = default;
};

// Host to guest after every change: the rules' state as the host has it.
struct RuleState {
  WireTurn turn = WireTurn::ToStrike;
  Side personSide = Side::Black;
  bool personToMove = true;
  bool over = true;
  uint8_t whiteLine = 1, blackLine = 1;  // 1 to Match::kMatchLine
  Score score;
  uint16_t roundHits = 0;
  WireTally tally;
  bool operator==(const RuleState&) const = default;
};

// A message's type on the wire is its index here plus one: append only, and
// Hello stays first.
using Message =
    std::variant<Hello, Refused, Welcome, StrikeCommand, ChooseMan, Poses, Events, RuleState>;

struct DecodeResult {
  std::optional<Message> message;
  std::string error;  // why there is no message: short English
};

// Why Decode would refuse this message's fields; empty when they are good.
std::string Check(const Message& message);
// The bytes of a message; empty when Check finds fault with it (no message
// is empty on the wire), so the peer is never sent what it must refuse.
std::vector<uint8_t> Encode(const Message& message);
// One whole message (as received: one packet is one message).
DecodeResult Decode(std::span<const uint8_t> bytes);

// The host's checks of a strike that need no match: the man's index, the
// direction and the draw time within their ranges. Empty when good.
std::string CheckStrike(const StrikeCommand& strike);
// The direction of a good strike at unit length, x and z: its heading.
std::array<float, 2> StrikeDirection(const StrikeCommand& strike);
// A stroke in the direction d (unit length) as sent: its level part, no
// shorter than kMinStrikeDirectionLength; nothing for a stroke with no level
// part. The draw is held within its bounds.
std::optional<StrikeCommand> StrikeCommandOf(uint8_t man, Vec3 d, float drawSeconds);
// A good strike's stroke at unit length, lifted as its level part says.
Vec3 StrokeOf(const StrikeCommand& strike);

// The host's judgement of a guest's Hello: why the guest is refused (Busy is
// the host's own to decide), or nothing when the two can play.
std::optional<RefusalReason> RefusalOf(const Hello& guest, std::string_view hostGameVersion);

// The message's type name ("Hello", "Poses", ...), for logs.
const char* MessageName(const Message& message);

}  // namespace kv::net
