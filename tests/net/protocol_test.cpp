// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The network messages' bytes: every message survives the trip, the layout
// is the one both ends agree on, and bad bytes are refused with their reason.
#include "net/protocol.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace kv::net {
namespace {

// Puts messages through Encode and Decode and compares both values and bytes. Good messages must
// come back equal, and a few are held against byte lists written out by hand. Most bad ones start
// as a valid encoded message that is patched at a fixed offset; where its size changes, the
// header's length is set again so that Decode gets as far as the check under test. The last tests
// cover strikes as directions and the host's answer to a Hello. SomePoses supplies valid poses to
// several of them.
Poses SomePoses() {
  Poses p;
  p.sequence = 0xfeedbeef;
  p.simTime = 12.25f;
  // x runs from 0 to 0.75, so the three squares add up to at most 0.6925 and the root stays real.
  // With more men or a larger step w would become NaN, and Encode would refuse the poses.
  for (int i = 0; i < kWireMen; ++i) {
    // A turn about a different axis for each man: at unit length, as rotations are.
    const float x = 0.05f * i, y = -0.2f, z = 0.3f, w = std::sqrt(1 - x * x - y * y - z * z);
    // The height of -999.5 on z lies just inside the bound of 1000 that positions are held to.
    p.men[i] = {{i * 1.5f - 9, 0.5f, -999.5f}, {x, y, z, w}};
  }
  return p;
}

// In the order of their kinds on the wire.
const Events kOneOfEachEvent{
    {wire::MatchStarted{Side::Black}, wire::RoundSetUp{2, 3},
     wire::HitStruck{WirePlayer::HostOpponent, Side::Black, 5, 0.75f, true}, wire::HitJudged{9},
     wire::ComputerHumbled{}, wire::RoundDrawn{{3, 4}}, wire::RoundWon{Side::Black, {0, 255}},
     wire::MatchWon{Side::White, {255, 7}}, wire::TurnChanged{WirePlayer::HostOpponent},
     wire::PersonToStrike{}, wire::DrawDropped{}}};

// Values sit at the ends of their ranges where they can: the longest version text, men -1 and 7,
// the longest draw, no events and a full load of them, and a tally count too large for a signed
// 32-bit integer.
const Message kEveryMessage[] = {
    Hello{kProtocolVersion, "0.1"},
    Hello{0xffff, std::string(kMaxGameVersionBytes, '~')},
    Refused{RefusalReason::GameVersionMismatch},
    Refused{RefusalReason::Busy},
    Welcome{Side::White},
    StrikeCommand{7, -0.3f, 0.4f, Match::kDrawSeconds + Match::kHoldSeconds},
    ChooseMan{-1},
    ChooseMan{7},
    SomePoses(),
    Events{},
    Events{{wire::MatchStarted{Side::White}, wire::RoundSetUp{1, Match::kMatchLine},
            wire::HitStruck{WirePlayer::HostOpponent, Side::Black, 5, 0.75f, true},
            wire::HitJudged{kLastOutcome}, wire::ComputerHumbled{}, wire::RoundDrawn{{3, 4}},
            wire::RoundWon{Side::Black, {0, 255}}, wire::MatchWon{Side::White, {255, 7}},
            wire::TurnChanged{WirePlayer::HostOpponent}, wire::PersonToStrike{},
            wire::DrawDropped{}}},
    Events{std::vector<WireEvent>(kMaxEventsPerMessage, wire::HitStruck{})},
    RuleState{WireTurn::ComputerToStrike,
              Side::White,
              false,
              true,
              7,
              2,
              {6, 1},
              65535,
              {4000000000u, 1, 2, 3, 4, 5, kLastOutcome}},
};

TEST(ProtocolTest, EveryMessageSurvivesTheTrip) {
  for (const Message& m : kEveryMessage) {
    SCOPED_TRACE(MessageName(m));
    const std::vector<uint8_t> bytes = Encode(m);
    // Encode answers a message it refuses with no bytes at all; Check then gives the reason for
    // the failure output.
    ASSERT_FALSE(bytes.empty()) << Check(m);
    EXPECT_LE(bytes.size(), kMaxMessageBytes);
    const DecodeResult back = Decode(bytes);
    ASSERT_TRUE(back.message) << back.error;
    EXPECT_EQ(*back.message, m);
  }
}

// The layout itself, which a round trip alone would not pin down: Hello's
// never changes, and a strike shows the byte order of every field.
TEST(ProtocolTest, BytesAreTheAgreedLayout) {
  // A header is the type and a two-byte length, low byte first, that leaves out the header itself.
  // Here 5 is two bytes of protocol version, one for the text's length and two characters.
  EXPECT_EQ(Encode(Hello{0x0102, "v1"}), (std::vector<uint8_t>{1, 5, 0, 0x02, 0x01, 2, 'v', '1'}));
  // The payload of 13 is one byte for the man and three floats of four bytes. 1.0f is 0x3f800000,
  // so it goes out as 0, 0, 0x80, 0x3f.
  EXPECT_EQ(Encode(StrikeCommand{3, 1.0f, -0.5f, 2.0f}),
            (std::vector<uint8_t>{4, 13, 0, 3, 0, 0, 0x80, 0x3f, 0, 0, 0, 0xbf, 0, 0, 0, 0x40}));
  // One event of every kind, each behind the number it has always had.
  const std::vector<uint8_t> eachKind[] = {
      {1, 1},                             // MatchStarted
      {2, 2, 3},                          // RoundSetUp
      {3, 1, 1, 5, 0, 0, 0x40, 0x3f, 1},  // HitStruck
      {4, 9},                             // HitJudged
      {5},                                // ComputerHumbled
      {6, 3, 4},                          // RoundDrawn
      {7, 1, 0, 255},                     // RoundWon
      {8, 0, 255, 7},                     // MatchWon
      {9, 1},                             // TurnChanged
      {10},                               // PersonToStrike
      {11},                               // DrawDropped
  };
  // Type 7, length 33, then the count of 11 events. The events below take 32 bytes together, and
  // the count byte makes 33. A new kind of event changes both the length and the count.
  std::vector<uint8_t> events{7, 33, 0, 11};
  for (const std::vector<uint8_t>& e : eachKind) events.insert(events.end(), e.begin(), e.end());
  EXPECT_EQ(Encode(kOneOfEachEvent), events);
}

// A message full of events of any one kind is within the bound both ends
// hold an Events message to.
TEST(ProtocolTest, AFullMessageOfAnyEventSurvivesTheTrip) {
  for (const WireEvent& e : kOneOfEachEvent.events) {
    SCOPED_TRACE(e.index());
    // Should Encode refuse the full message, Decode gets no bytes and the assertion below fails
    // with its error for an empty message.
    const Events full{std::vector<WireEvent>(kMaxEventsPerMessage, e)};
    const DecodeResult back = Decode(Encode(full));
    ASSERT_TRUE(back.message) << back.error;
    EXPECT_EQ(*back.message, Message{full});
  }
}

std::vector<uint8_t> Patched(const Message& m, size_t at, std::vector<uint8_t> with) {
  std::vector<uint8_t> b = Encode(m);
  // A patch may run past the end, and the message then grows while its header keeps the old
  // length. Such a message needs Framed, or Decode stops at the length mismatch: a zero put at 16
  // of a strike makes 17 bytes, with a payload of 14 instead of 13.
  if (b.size() < at + with.size()) b.resize(at + with.size());
  std::copy(with.begin(), with.end(), b.begin() + at);
  return b;
}
std::vector<uint8_t> FloatBytes(float v) {
  uint8_t b[4];
  std::memcpy(b, &v, 4);  // the test machines are little endian
  return {b, b + 4};
}
// Gives the whole rotation as 16 bytes, since its length is judged over all four parts and
// patching one alone would leave the others in the sum.
std::vector<uint8_t> RotationBytes(std::array<float, 4> q) {
  std::vector<uint8_t> b;
  for (float c : q) {
    std::vector<uint8_t> f = FloatBytes(c);
    b.insert(b.end(), f.begin(), f.end());
  }
  return b;
}
// Where man i's rotation lies in an encoded Poses.
constexpr size_t RotationAt(size_t i) { return 11 + 28 * i + 12; }
// The header's length set to the payload that is there.
std::vector<uint8_t> Framed(std::vector<uint8_t> b) {
  // Needs at least the three header bytes: with fewer, the subtraction wraps and the writes go
  // past the end.
  b[1] = static_cast<uint8_t>(b.size() - 3), b[2] = static_cast<uint8_t>((b.size() - 3) >> 8);
  return b;
}

TEST(ProtocolTest, BadBytesAreRefusedWithTheirReason) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const StrikeCommand strike{2, 1, 0, 1};
  const Events hit{{wire::HitStruck{}}};
  // Drops the last byte and frames the rest again, so the length agrees and the fields themselves
  // run out. Poses go from 456 payload bytes to 455, one struck hit from 10 to 9.
  auto shortened = [](const Message& m) {
    std::vector<uint8_t> b = Encode(m);
    b.pop_back();
    return Framed(b);
  };
  // Offsets count from the start of the message, header included. Poses have 3 header bytes, 4 of
  // sequence and 4 of time, hence 11; each man then takes 28, with 12 for position and 16 for
  // rotation. Man 15's last float is at 11 + 420 + 24 = 455. The tiny rotation must be reported
  // with its true length, though its squares would vanish in a float.
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* reason;
  } kCases[] = {
      {"empty", {}, "empty message"},
      {"shorter than a header", {4, 0}, "shorter than its header"},
      {"unknown type", {200, 0, 0}, "unknown message type 200"},
      {"type zero", {0, 0, 0}, "unknown message type 0"},
      {"length too long",
       {4, 12, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
       "length 12 does not match the 9 bytes that follow"},
      {"length too short", Patched(strike, 1, {12}), "length 12 does not match the 13 bytes"},
      {"over the message bound", std::vector<uint8_t>(kMaxMessageBytes + 1, 6),
       "over the bound of 1024"},
      {"over the type's bound", Framed(Patched(strike, 16, {0})),
       "StrikeCommand of 14 bytes is over its bound of 13"},
      {"truncated", shortened(SomePoses()), "Poses of 455 bytes is truncated"},
      {"truncated event", shortened(hit), "Events of 9 bytes is truncated"},
      {"left over", Framed(Patched(Events{}, 4, {0})), "1 bytes left over after Events"},
      {"bad side", Patched(Welcome{}, 3, {2}), "guest side 2 out of range"},
      {"bad refusal", Patched(Refused{}, 3, {3}), "refusal reason 3 out of range"},
      {"bad turn", Patched(RuleState{}, 3, {5}), "turn 5 out of range"},
      {"bad bool", Patched(RuleState{}, 6, {2}), "over 2 is not 0 or 1"},
      {"bad line", Patched(RuleState{}, 8, {8}), "black line 8 out of range"},
      {"bad last outcome", Patched(RuleState{}, 37, {10}), "outcome 10 out of range"},
      {"man out of range", Patched(strike, 3, {8}), "man 8 out of range"},
      {"chosen man out of range", Patched(ChooseMan{}, 3, {0xfe}), "chosen man -2 out of range"},
      {"NaN direction", Patched(strike, 4, FloatBytes(nan)), "direction is not finite"},
      {"long direction", Patched(strike, 4, FloatBytes(3)),
       "direction of length 3 is not between 0.5 and 2"},
      {"NaN draw", Patched(strike, 12, FloatBytes(nan)), "draw of nan s is not between 0 and 4 s"},
      {"long draw", Patched(strike, 12, FloatBytes(4.5f)), "draw of 4.5 s"},
      {"infinite position", Patched(SomePoses(), 11 + 28 * 3, FloatBytes(-inf)),
       "man 3's position -inf is not within 1000"},
      {"far position", Patched(SomePoses(), 11 + 8, FloatBytes(1000.5f)),
       "man 0's position 1000.5"},
      {"NaN rotation", Patched(SomePoses(), 11 + 28 * 15 + 24, FloatBytes(nan)),
       "man 15's rotation is not finite"},
      {"zero rotation", Patched(SomePoses(), RotationAt(4), RotationBytes({0, 0, 0, 0})),
       "man 4's rotation of length 0 is not about 1"},
      {"tiny rotation", Patched(SomePoses(), RotationAt(0), RotationBytes({1e-30f, 0, 0, 1e-30f})),
       "man 0's rotation of length 1.41421e-30 is not about 1"},
      {"long rotation", Patched(SomePoses(), RotationAt(15), RotationBytes({0, 2, 0, 0})),
       "man 15's rotation of length 2 is not about 1"},
      {"NaN time", Patched(SomePoses(), 7, FloatBytes(nan)), "simulation time is not finite"},
      {"unknown event", Patched(hit, 4, {12}), "unknown event kind 12"},
      {"event man out of range", Patched(hit, 7, {8}), "event 0: man 8 out of range"},
      {"loud event", Patched(hit, 8, FloatBytes(1.5f)),
       "event 0: loudness 1.5 is not between 0 and 1"},
      {"bad outcome", Patched(Events{{wire::HitJudged{}}}, 5, {0}),
       "event 0: outcome 0 out of range"},
      {"too many events", Framed({7, 0, 0, kMaxEventsPerMessage + 1}), "33 events, more than 32"},
      {"empty version", Framed({1, 0, 0, 1, 0, 0}), "game version of 0 bytes, not 1 to 32"},
      {"unprintable version", Patched(Hello{1, "ab"}, 7, {7}), "game version holds byte 7"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const DecodeResult r = Decode(c.bytes);
    EXPECT_FALSE(r.message);
    // The reason need only occur somewhere in the error, so a row may give just the part that
    // tells its case from others.
    EXPECT_NE(r.error.find(c.reason), std::string::npos) << r.error;
  }
}

TEST(ProtocolTest, StrikeChecksAndDirection) {
  // A draw of 0 is allowed, and the direction need not have unit length: 1.5 is within 0.5 to 2,
  // and StrikeDirection scales it to 1.
  const StrikeCommand good{0, 0, -1.5f, 0};
  EXPECT_EQ(CheckStrike(good), "");
  EXPECT_EQ(StrikeDirection(good), (std::array<float, 2>{0, -1}));
  const auto d = StrikeDirection({0, 0.3f, 0.4f, 1});
  EXPECT_FLOAT_EQ(d[0], 0.6f);
  EXPECT_FLOAT_EQ(d[1], 0.8f);
  // Overflows a float's squares; still judged by its true length.
  EXPECT_NE(CheckStrike({0, 3e38f, 3e38f, 1}), "");
  // Each part is fine alone, but the length is about 0.28, under the least of 0.5.
  EXPECT_NE(CheckStrike({0, 0.2f, 0.2f, 1}), "");
  // What the peer would refuse is never sent.
  EXPECT_TRUE(Encode(StrikeCommand{8, 1, 0, 1}).empty());
  EXPECT_TRUE(Encode(Hello{1, ""}).empty());
  EXPECT_TRUE(Encode(Events{std::vector<WireEvent>(kMaxEventsPerMessage + 1)}).empty());
}

// A stroke goes as its level part and comes back with its lift; one steeper
// than the wire carries comes back at the steepest it does.
TEST(ProtocolTest, AStrokeComesBackWithItsLift) {
  // None of these points downwards: the wire carries the level part alone, whose length gives the
  // size of the lift but not its sign.
  const Vec3 strokes[] = {Normalize(Vec3{0, 0.3f, -1}), Normalize(Vec3{0.6f, 0.1f, 0.8f}),
                          Vec3{-1, 0, 0}};
  for (Vec3 d : strokes) {
    auto sent = StrikeCommandOf(3, d, 9.0f);
    ASSERT_TRUE(sent);
    EXPECT_EQ(CheckStrike(*sent), "");
    EXPECT_EQ(sent->drawSeconds, Match::kDrawSeconds + Match::kHoldSeconds);  // held within bounds
    // The lift follows from the unit length. For the first stroke the level part is about 0.958
    // long, which leaves a y of about 0.287.
    Vec3 back = StrokeOf(*sent);
    EXPECT_NEAR(back.x, d.x, 1e-6f);
    EXPECT_NEAR(back.y, d.y, 1e-6f);
    EXPECT_NEAR(back.z, d.z, 1e-6f);
  }
  // The level part is only about 0.1 long here and is brought up to the least length of 0.5, so y
  // comes back as the root of 0.75, about 0.866.
  Vec3 steep = StrokeOf(*StrikeCommandOf(0, Normalize(Vec3{0.1f, 1, 0}), 1));
  EXPECT_NEAR(steep.y, std::sqrt(1 - kMinStrikeDirectionLength * kMinStrikeDirectionLength), 1e-6f);
  EXPECT_FALSE(StrikeCommandOf(0, Vec3{0, 1, 0}, 1));  // no heading to send
}

TEST(ProtocolTest, HostJudgesTheGuestsHello) {
  EXPECT_EQ(RefusalOf({kProtocolVersion, "0.1"}, "0.1"), std::nullopt);
  // Each refusal differs from the accepted Hello in one field, so the reason can come from that
  // field alone.
  EXPECT_EQ(RefusalOf({kProtocolVersion + 1, "0.1"}, "0.1"), RefusalReason::ProtocolMismatch);
  EXPECT_EQ(RefusalOf({kProtocolVersion, "0.2"}, "0.1"), RefusalReason::GameVersionMismatch);
}

}  // namespace
}  // namespace kv::net
