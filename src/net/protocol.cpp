// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "net/protocol.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <limits>
#include <type_traits>
#include <utility>

namespace kv::net {
namespace {

static_assert(std::numeric_limits<float>::is_iec559 && sizeof(float) == sizeof(uint32_t),
              "floats travel as IEEE-754 binary32");

constexpr float kMaxDrawSeconds = Match::kDrawSeconds + Match::kHoldSeconds;
constexpr int kMenPerSide = game::kMenPerSide;

// The longest payload of each type, in the order of Message.
constexpr size_t kScoreBytes = 2;
constexpr size_t kLongestEventBytes = 1 + 1 + 1 + 1 + 4 + 1;  // kind and HitStruck
constexpr size_t kEventsBytes = 1 + kMaxEventsPerMessage * kLongestEventBytes;
constexpr size_t kManPoseBytes = (3 + 4) * 4;
constexpr size_t kPosesBytes = 4 + 4 + kWireMen * kManPoseBytes;
constexpr size_t kPayloadBound[] = {
    2 + 1 + kMaxGameVersionBytes,         // Hello
    1,                                    // Refused
    1,                                    // Welcome
    1 + 4 + 4 + 4,                        // StrikeCommand
    1,                                    // ChooseMan
    kPosesBytes,                          // Poses
    kEventsBytes,                         // Events
    4 + 2 + kScoreBytes + 2 + 6 * 4 + 1,  // RuleState
};
static_assert(std::size(kPayloadBound) == std::variant_size_v<Message>);
static_assert(std::size(kPayloadBound) < 256);
constexpr bool AllWithinBound() {
  for (size_t b : kPayloadBound)
    if (kMessageHeaderBytes + b > kMaxMessageBytes) return false;
  return true;
}
static_assert(AllWithinBound());

constexpr const char* kMessageNames[] = {"Hello",     "Refused", "Welcome", "StrikeCommand",
                                         "ChooseMan", "Poses",   "Events",  "RuleState"};
static_assert(std::size(kMessageNames) == std::variant_size_v<Message>);

template <typename T>
std::string Num(T v) {
  if constexpr (std::is_floating_point_v<T>) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
  } else {
    return std::to_string(v);
  }
}

// --- writing

class Writer {
 public:
  explicit Writer(std::vector<uint8_t>& out) : out_(out) {}
  void U8(uint8_t v) { out_.push_back(v); }
  void U16(uint16_t v) {
    U8(static_cast<uint8_t>(v));
    U8(static_cast<uint8_t>(v >> 8));
  }
  void U32(uint32_t v) {
    U16(static_cast<uint16_t>(v));
    U16(static_cast<uint16_t>(v >> 16));
  }
  void F32(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    U32(bits);
  }
  void Bool(bool v) { U8(v ? 1 : 0); }
  template <typename E>
  void Enum(E v) {
    U8(static_cast<uint8_t>(v));
  }
  void Score(const net::Score& s) {
    U8(s.whiteLost);
    U8(s.blackLost);
  }

 private:
  std::vector<uint8_t>& out_;
};

struct PayloadWriter {
  Writer& w;

  void operator()(const Hello& m) {
    w.U16(m.protocol);
    w.U8(static_cast<uint8_t>(m.gameVersion.size()));
    for (char c : m.gameVersion) w.U8(static_cast<uint8_t>(c));
  }
  void operator()(const Refused& m) { w.Enum(m.reason); }
  void operator()(const Welcome& m) { w.Enum(m.guestSide); }
  void operator()(const StrikeCommand& m) {
    w.U8(m.man);
    w.F32(m.directionX);
    w.F32(m.directionZ);
    w.F32(m.drawSeconds);
  }
  void operator()(const ChooseMan& m) { w.U8(static_cast<uint8_t>(m.man)); }
  void operator()(const Poses& m) {
    w.U32(m.sequence);
    w.F32(m.simTime);
    for (const ManPose& p : m.men) {
      for (float c : p.position) w.F32(c);
      for (float c : p.rotation) w.F32(c);
    }
  }
  void operator()(const Events& m) {
    w.U8(static_cast<uint8_t>(m.events.size()));
    for (const WireEvent& e : m.events) {
      w.U8(EventKinds::kKinds[e.index()]);
      std::visit(*this, e);
    }
  }
  void operator()(const RuleState& m) {
    w.Enum(m.turn);
    w.Enum(m.personSide);
    w.Bool(m.personToMove);
    w.Bool(m.over);
    w.U8(m.whiteLine);
    w.U8(m.blackLine);
    w.Score(m.score);
    w.U16(m.roundHits);
    const WireTally& t = m.tally;
    for (uint32_t n :
         {t.rounds, t.draws, t.whiteRounds, t.blackRounds, t.whiteMatchWins, t.blackMatchWins})
      w.U32(n);
    w.U8(t.lastOutcome);
  }

  void operator()(const wire::MatchStarted& e) { w.Enum(e.personSide); }
  void operator()(const wire::RoundSetUp& e) {
    w.U8(e.whiteLine);
    w.U8(e.blackLine);
  }
  void operator()(const wire::HitStruck& e) {
    w.Enum(e.striker);
    w.Enum(e.side);
    w.U8(e.man);
    w.F32(e.loudness);
    w.Bool(e.weakened);
  }
  void operator()(const wire::HitJudged& e) { w.U8(e.outcome); }
  void operator()(const wire::ComputerHumbled&) {}
  void operator()(const wire::RoundDrawn& e) { w.Score(e.score); }
  void operator()(const wire::RoundWon& e) {
    w.Enum(e.winner);
    w.Score(e.score);
  }
  void operator()(const wire::MatchWon& e) {
    w.Enum(e.winner);
    w.Score(e.score);
  }
  void operator()(const wire::TurnChanged& e) { w.Enum(e.toMove); }
  void operator()(const wire::PersonToStrike&) {}
  void operator()(const wire::DrawDropped&) {}
};

// --- reading

// Reads a payload; past its end every read gives zero and the reader fails.
// The first fault is the one reported.
class Reader {
 public:
  explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  bool ok() const { return error_.empty() && !shortOfBytes_; }
  bool shortOfBytes() const { return shortOfBytes_; }
  const std::string& error() const { return error_; }
  size_t Left() const { return bytes_.size() - pos_; }
  void Fail(std::string why) {
    if (ok()) error_ = std::move(why);
  }

  uint8_t U8() { return Take(1) ? bytes_[pos_ - 1] : 0; }
  std::span<const uint8_t> Bytes(size_t n) {
    return Take(n) ? bytes_.subspan(pos_ - n, n) : std::span<const uint8_t>();
  }
  uint16_t U16() {
    const uint16_t lo = U8();
    return static_cast<uint16_t>(lo | U8() << 8);
  }
  uint32_t U32() {
    const uint32_t lo = U16();
    return lo | static_cast<uint32_t>(U16()) << 16;
  }
  float F32() {
    const uint32_t bits = U32();
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
  }
  bool Bool(const char* name) {
    const uint8_t v = U8();
    if (v > 1) Fail(std::string(name) + " " + Num(v) + " is not 0 or 1");
    return v == 1;
  }
  // Any byte is a value of these enums (uint8_t underneath); Check judges its range.
  template <typename E>
  E Enum() {
    return static_cast<E>(U8());
  }
  net::Score Score() {
    net::Score s;
    s.whiteLost = U8();
    s.blackLost = U8();
    return s;
  }

 private:
  bool Take(size_t n) {
    if (!ok() || Left() < n) {
      shortOfBytes_ = shortOfBytes_ || error_.empty();
      return false;
    }
    pos_ += n;
    return true;
  }

  std::span<const uint8_t> bytes_;
  size_t pos_ = 0;
  bool shortOfBytes_ = false;
  std::string error_;
};

template <typename T>
T Read(Reader& r);

template <>
Hello Read<Hello>(Reader& r) {
  Hello m;
  m.protocol = r.U16();
  const uint8_t length = r.U8();
  if (length < kMinGameVersionBytes || length > kMaxGameVersionBytes) {
    r.Fail("game version of " + Num(length) + " bytes, not " + Num(kMinGameVersionBytes) + " to " +
           Num(kMaxGameVersionBytes));
    return m;
  }
  for (uint8_t c : r.Bytes(length)) m.gameVersion.push_back(static_cast<char>(c));
  return m;
}
template <>
Refused Read<Refused>(Reader& r) {
  return {r.Enum<RefusalReason>()};
}
template <>
Welcome Read<Welcome>(Reader& r) {
  return {r.Enum<Side>()};
}
template <>
StrikeCommand Read<StrikeCommand>(Reader& r) {
  StrikeCommand m;
  m.man = r.U8();
  m.directionX = r.F32();
  m.directionZ = r.F32();
  m.drawSeconds = r.F32();
  return m;
}
template <>
ChooseMan Read<ChooseMan>(Reader& r) {
  return {static_cast<int8_t>(r.U8())};
}
template <>
Poses Read<Poses>(Reader& r) {
  Poses m;
  m.sequence = r.U32();
  m.simTime = r.F32();
  for (ManPose& p : m.men) {
    for (float& c : p.position) c = r.F32();
    for (float& c : p.rotation) c = r.F32();
  }
  return m;
}

// Fills in an event's fields, in the order PayloadWriter writes them.
struct EventReader {
  Reader& r;

  void operator()(wire::MatchStarted& e) { e.personSide = r.Enum<Side>(); }
  void operator()(wire::RoundSetUp& e) {
    e.whiteLine = r.U8();
    e.blackLine = r.U8();
  }
  void operator()(wire::HitStruck& e) {
    e.striker = r.Enum<WirePlayer>();
    e.side = r.Enum<Side>();
    e.man = r.U8();
    e.loudness = r.F32();
    e.weakened = r.Bool("weakened");
  }
  void operator()(wire::HitJudged& e) { e.outcome = r.U8(); }
  void operator()(wire::ComputerHumbled&) {}
  void operator()(wire::RoundDrawn& e) { e.score = r.Score(); }
  void operator()(wire::RoundWon& e) {
    e.winner = r.Enum<Side>();
    e.score = r.Score();
  }
  void operator()(wire::MatchWon& e) {
    e.winner = r.Enum<Side>();
    e.score = r.Score();
  }
  void operator()(wire::TurnChanged& e) { e.toMove = r.Enum<WirePlayer>(); }
  void operator()(wire::PersonToStrike&) {}
  void operator()(wire::DrawDropped&) {}
};

// The event of the kind whose number was read; nothing for a number no kind has.
template <size_t... I>
std::optional<WireEvent> ReadEvent(Reader& r, uint8_t kind, std::index_sequence<I...>) {
  std::optional<WireEvent> e;
  ((kind == EventKinds::kKinds[I] ? (e.emplace(std::in_place_index<I>), 0) : 0), ...);
  if (e) std::visit(EventReader{r}, *e);
  return e;
}

template <>
Events Read<Events>(Reader& r) {
  Events m;
  const uint8_t count = r.U8();
  if (count > kMaxEventsPerMessage) {
    r.Fail(Num(count) + " events, more than " + Num(kMaxEventsPerMessage));
    return m;
  }
  m.events.reserve(count);
  for (int i = 0; i < count && r.ok(); ++i) {
    const uint8_t kind = r.U8();
    if (!r.ok()) break;
    std::optional<WireEvent> e =
        ReadEvent(r, kind, std::make_index_sequence<std::variant_size_v<WireEvent>>{});
    if (!e) r.Fail("unknown event kind " + Num(kind));
    if (r.ok()) m.events.push_back(*std::move(e));
  }
  return m;
}
template <>
RuleState Read<RuleState>(Reader& r) {
  RuleState m;
  m.turn = r.Enum<WireTurn>();
  m.personSide = r.Enum<Side>();
  m.personToMove = r.Bool("personToMove");
  m.over = r.Bool("over");
  m.whiteLine = r.U8();
  m.blackLine = r.U8();
  m.score = r.Score();
  m.roundHits = r.U16();
  WireTally& t = m.tally;
  for (uint32_t* n :
       {&t.rounds, &t.draws, &t.whiteRounds, &t.blackRounds, &t.whiteMatchWins, &t.blackMatchWins})
    *n = r.U32();
  t.lastOutcome = r.U8();
  return m;
}

template <size_t... I>
Message ReadPayload(Reader& r, size_t index, std::index_sequence<I...>) {
  Message m;
  ((index == I ? (m = Read<std::variant_alternative_t<I, Message>>(r), 0) : 0), ...);
  return m;
}

// --- checking

std::string CheckSide(Side s, const char* name) {
  if (s == Side::White || s == Side::Black) return {};
  return std::string(name) + " " + Num(static_cast<int>(s)) + " out of range";
}
std::string CheckPlayer(WirePlayer p, const char* name) {
  if (p == WirePlayer::HostPerson || p == WirePlayer::HostOpponent) return {};
  return std::string(name) + " " + Num(static_cast<int>(p)) + " out of range";
}
std::string CheckLine(uint8_t line, const char* name) {
  if (line >= 1 && line <= Match::kMatchLine) return {};
  return std::string(name) + " " + Num(line) + " out of range";
}
std::string CheckOutcome(uint8_t outcome, bool noneAllowed) {
  if ((noneAllowed && outcome == 0) || (outcome >= kFirstOutcome && outcome <= kLastOutcome))
    return {};
  return "outcome " + Num(outcome) + " out of range";
}
std::string CheckMan(int man, const char* name) {
  if (man >= 0 && man < kMenPerSide) return {};
  return std::string(name) + " " + Num(man) + " out of range";
}
// The first fault of several checks.
std::string First(std::initializer_list<std::string> faults) {
  for (const std::string& f : faults)
    if (!f.empty()) return f;
  return {};
}

struct EventChecker {
  std::string operator()(const wire::MatchStarted& e) {
    return CheckSide(e.personSide, "person side");
  }
  std::string operator()(const wire::RoundSetUp& e) {
    return First({CheckLine(e.whiteLine, "white line"), CheckLine(e.blackLine, "black line")});
  }
  std::string operator()(const wire::HitStruck& e) {
    std::string f = First(
        {CheckPlayer(e.striker, "striker"), CheckSide(e.side, "side"), CheckMan(e.man, "man")});
    if (f.empty() && !(e.loudness >= 0 && e.loudness <= 1))
      f = "loudness " + Num(e.loudness) + " is not between 0 and 1";
    return f;
  }
  std::string operator()(const wire::HitJudged& e) { return CheckOutcome(e.outcome, false); }
  std::string operator()(const wire::ComputerHumbled&) { return {}; }
  std::string operator()(const wire::RoundDrawn&) { return {}; }
  std::string operator()(const wire::RoundWon& e) { return CheckSide(e.winner, "winner"); }
  std::string operator()(const wire::MatchWon& e) { return CheckSide(e.winner, "winner"); }
  std::string operator()(const wire::TurnChanged& e) { return CheckPlayer(e.toMove, "to move"); }
  std::string operator()(const wire::PersonToStrike&) { return {}; }
  std::string operator()(const wire::DrawDropped&) { return {}; }
};

struct MessageChecker {
  std::string operator()(const Hello& m) {
    const size_t n = m.gameVersion.size();
    if (n < kMinGameVersionBytes || n > kMaxGameVersionBytes)
      return "game version of " + Num(n) + " bytes, not " + Num(kMinGameVersionBytes) + " to " +
             Num(kMaxGameVersionBytes);
    for (char c : m.gameVersion)
      if (c < 0x20 || c > 0x7e)
        return "game version holds byte " + Num(static_cast<uint8_t>(c)) + ", not printable ASCII";
    return {};
  }
  std::string operator()(const Refused& m) {
    if (m.reason <= RefusalReason::Busy) return {};
    return "refusal reason " + Num(static_cast<int>(m.reason)) + " out of range";
  }
  std::string operator()(const Welcome& m) { return CheckSide(m.guestSide, "guest side"); }
  std::string operator()(const StrikeCommand& m) { return CheckStrike(m); }
  std::string operator()(const ChooseMan& m) {
    return m.man == -1 ? std::string() : CheckMan(m.man, "chosen man");
  }
  std::string operator()(const Poses& m) {
    if (!std::isfinite(m.simTime)) return "simulation time is not finite";
    for (int i = 0; i < kWireMen; ++i) {
      const ManPose& p = m.men[i];
      for (float c : p.position)
        if (!(std::abs(c) <= kMaxCoordinate))
          return "man " + Num(i) + "'s position " + Num(c) + " is not within " +
                 Num(kMaxCoordinate);
      double squares = 0;  // in double: the squares of large floats overflow a float
      for (float c : p.rotation) {
        if (!std::isfinite(c)) return "man " + Num(i) + "'s rotation is not finite";
        squares += double{c} * c;
      }
      const double length = std::sqrt(squares);
      if (!(std::abs(length - 1) <= kMaxRotationLengthError))
        return "man " + Num(i) + "'s rotation of length " + Num(length) + " is not about 1";
    }
    return {};
  }
  std::string operator()(const Events& m) {
    if (m.events.size() > kMaxEventsPerMessage)
      return Num(m.events.size()) + " events, more than " + Num(kMaxEventsPerMessage);
    for (size_t i = 0; i < m.events.size(); ++i)
      if (std::string f = std::visit(EventChecker{}, m.events[i]); !f.empty())
        return "event " + Num(i) + ": " + f;
    return {};
  }
  std::string operator()(const RuleState& m) {
    if (m.turn > WireTurn::ComputerToStrike)
      return "turn " + Num(static_cast<int>(m.turn)) + " out of range";
    return First({CheckSide(m.personSide, "person side"), CheckLine(m.whiteLine, "white line"),
                  CheckLine(m.blackLine, "black line"), CheckOutcome(m.tally.lastOutcome, true)});
  }
};

}  // namespace

std::string CheckStrike(const StrikeCommand& strike) {
  if (std::string f = CheckMan(strike.man, "man"); !f.empty()) return f;
  if (!std::isfinite(strike.directionX) || !std::isfinite(strike.directionZ))
    return "direction is not finite";
  // In double: the squares of large floats overflow a float.
  const double length = std::hypot(double{strike.directionX}, double{strike.directionZ});
  if (!(length >= kMinStrikeDirectionLength && length <= kMaxStrikeDirectionLength))
    return "direction of length " + Num(length) + " is not between " +
           Num(kMinStrikeDirectionLength) + " and " + Num(kMaxStrikeDirectionLength);
  if (!(strike.drawSeconds >= 0 && strike.drawSeconds <= kMaxDrawSeconds))
    return "draw of " + Num(strike.drawSeconds) + " s is not between 0 and " +
           Num(kMaxDrawSeconds) + " s";
  return {};
}

std::array<float, 2> StrikeDirection(const StrikeCommand& strike) {
  const double length = std::hypot(double{strike.directionX}, double{strike.directionZ});
  if (!(length > 0)) return {0, 0};
  return {static_cast<float>(strike.directionX / length),
          static_cast<float>(strike.directionZ / length)};
}

std::optional<StrikeCommand> StrikeCommandOf(uint8_t man, Vec3 d, float drawSeconds) {
  const float level = std::hypot(d.x, d.z);
  if (!(level > 0)) return std::nullopt;
  const float scale = level < kMinStrikeDirectionLength ? kMinStrikeDirectionLength / level : 1;
  return StrikeCommand{man, d.x * scale, d.z * scale,
                       std::clamp(drawSeconds, 0.0f, kMaxDrawSeconds)};
}

Vec3 StrokeOf(const StrikeCommand& strike) {
  const float level = std::hypot(strike.directionX, strike.directionZ);
  const float scale = level > 1 ? 1 / level : 1;
  const float x = strike.directionX * scale, z = strike.directionZ * scale;
  return {x, std::sqrt(std::max(0.0f, 1 - x * x - z * z)), z};
}

std::string Check(const Message& message) { return std::visit(MessageChecker{}, message); }

std::vector<uint8_t> Encode(const Message& message) {
  if (!Check(message).empty()) return {};
  std::vector<uint8_t> out;
  out.reserve(kMessageHeaderBytes + kPayloadBound[message.index()]);
  Writer w(out);
  w.U8(static_cast<uint8_t>(message.index() + 1));
  w.U16(0);  // the length, once known
  std::visit(PayloadWriter{w}, message);
  const size_t length = out.size() - kMessageHeaderBytes;
  out[1] = static_cast<uint8_t>(length);
  out[2] = static_cast<uint8_t>(length >> 8);
  return out;
}

DecodeResult Decode(std::span<const uint8_t> bytes) {
  auto fail = [](std::string why) { return DecodeResult{std::nullopt, std::move(why)}; };
  if (bytes.empty()) return fail("empty message");
  if (bytes.size() > kMaxMessageBytes)
    return fail("message of " + Num(bytes.size()) + " bytes is over the bound of " +
                Num(kMaxMessageBytes));
  if (bytes.size() < kMessageHeaderBytes)
    return fail("message of " + Num(bytes.size()) + " bytes is shorter than its header");
  const uint8_t type = bytes[0];
  if (type == 0 || type > std::variant_size_v<Message>)
    return fail("unknown message type " + Num(type));
  const size_t index = type - 1;
  const char* name = kMessageNames[index];
  const size_t length = bytes[1] | bytes[2] << 8;
  const size_t follow = bytes.size() - kMessageHeaderBytes;
  if (length != follow)
    return fail("length " + Num(length) + " does not match the " + Num(follow) +
                " bytes that follow");
  if (length > kPayloadBound[index])
    return fail(std::string(name) + " of " + Num(length) + " bytes is over its bound of " +
                Num(kPayloadBound[index]));

  Reader r(bytes.subspan(kMessageHeaderBytes));
  Message message = ReadPayload(r, index, std::make_index_sequence<std::variant_size_v<Message>>{});
  if (r.shortOfBytes())
    return fail(std::string(name) + " of " + Num(length) + " bytes is truncated");
  if (!r.ok()) return fail(r.error());
  if (r.Left()) return fail(Num(r.Left()) + " bytes left over after " + name);
  if (std::string f = Check(message); !f.empty()) return fail(f);
  return {std::move(message), {}};
}

std::optional<RefusalReason> RefusalOf(const Hello& guest, std::string_view hostGameVersion) {
  if (guest.protocol != kProtocolVersion) return RefusalReason::ProtocolMismatch;
  if (guest.gameVersion != hostGameVersion) return RefusalReason::GameVersionMismatch;
  return std::nullopt;
}

const char* MessageName(const Message& message) { return kMessageNames[message.index()]; }

}  // namespace kv::net
