// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "resources/wav_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kv {
namespace {

using Bytes = std::vector<uint8_t>;

// Appends the low byte first, as RIFF files store numbers, so 0x1234 becomes 34 12. Bits above the
// sixteenth are dropped.
void Put16(Bytes& b, unsigned v) {
  b.push_back(v & 0xFF);
  b.push_back((v >> 8) & 0xFF);
}
// The low half goes first to keep the little-endian order: 0xFFFFFFF0 becomes F0 FF FF FF.
void Put32(Bytes& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}
// Reads exactly four characters, so an id must be padded to that length, as the trailing space in
// "fmt " does.
void PutTag(Bytes& b, const char* tag) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(tag[i]));
}

// A chunk with its pad byte when the body is odd; `declared` overrides the size field.
Bytes Chunk(const char* id, const Bytes& body, int64_t declared = -1) {
  Bytes b;
  PutTag(b, id);
  // A negative value means the true body size. The parameter is 64 bits wide so that a false size
  // such as 0xFFFFFFF0 stays positive and is written as given.
  Put32(b, declared >= 0 ? static_cast<uint32_t>(declared) : static_cast<uint32_t>(body.size()));
  b.insert(b.end(), body.begin(), body.end());
  // The pad follows the real body length and is not counted in the size field: a 3-byte body
  // declares 3 but takes 8 + 3 + 1 = 12 bytes.
  if (body.size() % 2) b.push_back(0);
  return b;
}

// Builds the 16-byte basic format body. A blockAlign of 0 or more replaces the computed one and
// also changes the byte rate derived from it.
Bytes Fmt(unsigned channels, unsigned bits, uint32_t rate, unsigned tag = 1, int blockAlign = -1) {
  Bytes b;
  Put16(b, tag);
  Put16(b, channels);
  Put32(b, rate);
  // Bytes per frame: 2 channels of 16 bits give 4, while one 4-bit channel rounds down to 0.
  const unsigned align = blockAlign >= 0 ? blockAlign : channels * bits / 8;
  Put32(b, rate * align);
  Put16(b, align);
  Put16(b, bits);
  return b;
}

Bytes Riff(const std::vector<Bytes>& chunks, const char* form = "WAVE") {
  Bytes body;
  PutTag(body, form);
  for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
  Bytes b;
  PutTag(b, "RIFF");
  // The size covers the form tag and the chunks but not the 8 bytes before them, so a file is 8
  // bytes longer than it declares.
  Put32(b, static_cast<uint32_t>(body.size()));
  b.insert(b.end(), body.begin(), body.end());
  return b;
}

Bytes Pcm(size_t n) {
  Bytes b(n);
  // The bytes run 5, 42, 79 and so on, and repeat only after 256, so shifted or swapped samples
  // would not compare equal.
  for (size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>(i * 37 + 5);
  return b;
}

TEST(WavReader, ReadsEveryPcmLayout) {
  struct Case {
    unsigned channels, bits;
    uint32_t rate;
  };
  for (Case c : {Case{1, 8, 11025}, Case{2, 8, 22050}, Case{1, 16, 44100}, Case{2, 16, 48000}}) {
    SCOPED_TRACE(std::to_string(c.channels) + "ch " + std::to_string(c.bits) + "bit");
    // Ten frames in each layout: 16-bit stereo takes 2 * 16 / 8 * 10 = 40 bytes.
    const Bytes pcm = Pcm(c.channels * c.bits / 8 * 10);
    const WavSound s =
        ReadWav(Riff({Chunk("fmt ", Fmt(c.channels, c.bits, c.rate)), Chunk("data", pcm)}));
    EXPECT_EQ(s.channels, static_cast<int>(c.channels));
    EXPECT_EQ(s.bitsPerSample, static_cast<int>(c.bits));
    EXPECT_EQ(s.sampleRate, static_cast<int>(c.rate));
    EXPECT_EQ(s.pcm, pcm);
    EXPECT_EQ(s.Frames(), 10u);
  }
}

TEST(WavReader, WalksOddChunksOtherChunksAndAnyOrder) {
  // An odd LIST chunk before fmt, data before fmt, an odd 8-bit data chunk
  // whose pad byte ends the file, and a second data chunk that must not count.
  const Bytes odd = Pcm(3);
  const WavSound a = ReadWav(Riff({Chunk("LIST", Pcm(5)), Chunk("data", odd),
                                   Chunk("fmt ", Fmt(1, 8, 8000)), Chunk("data", Pcm(8))}));
  EXPECT_EQ(a.pcm, odd);
  EXPECT_EQ(a.sampleRate, 8000);

  // The final pad byte missing from the file and from the RIFF size.
  Bytes b = Riff({Chunk("fmt ", Fmt(1, 8, 8000)), Chunk("data", odd)});
  b.pop_back();
  // Byte 4 is the low byte of the RIFF size, here 4 + 24 + 12 = 40, so taking one off needs no
  // borrow.
  b[4] -= 1;
  EXPECT_EQ(ReadWav(b).pcm, odd);

  // A partial frame at the end of 16-bit stereo data is dropped.
  EXPECT_EQ(
      ReadWav(Riff({Chunk("fmt ", Fmt(2, 16, 8000)), Chunk("data", Pcm(4 * 3 + 3))})).Frames(), 3u);
}

TEST(WavReader, AcceptsExtensiblePcm) {
  Bytes fmt = Fmt(2, 16, 44100, 0xFFFE);
  Put16(fmt, 22);     // extension size
  Put16(fmt, 16);     // valid bits
  Put32(fmt, 3);      // channel mask
  Put16(fmt, 1);      // sub-format GUID: PCM ...
  // The fields so far make 26 bytes; zeros fill the body up to the 40 of the extensible form.
  fmt.resize(40, 0);  // ... rest of the GUID
  EXPECT_EQ(ReadWav(Riff({Chunk("fmt ", fmt), Chunk("data", Pcm(8))})).channels, 2);
}

TEST(WavReader, RejectsDamagedOrUnsupportedData) {
  const Bytes goodFmt = Chunk("fmt ", Fmt(1, 16, 8000));
  const Bytes goodData = Chunk("data", Pcm(16));
  Bytes truncated = Riff({goodFmt, goodData});
  // The intact file has 60 bytes and declares 52 after its first 8; only 54 bytes are left.
  truncated.resize(truncated.size() - 6);
  Bytes riffTooBig = Riff({goodFmt, goodData});
  riffTooBig[4] += 2;
  Bytes riffEndsInData = Riff({goodFmt, goodData});
  // The RIFF now ends at byte 56, and the data body starts at 44, which leaves the 12 bytes the
  // expected message names.
  riffEndsInData[4] -= 4;
  Bytes shortFmt = Fmt(1, 16, 8000);
  // Cuts off the last field, the bits per sample.
  shortFmt.resize(14);

  struct Case {
    const char* what;
    Bytes bytes;
    const char* message;
  };
  // Each row spoils one thing in an otherwise valid file, so its message shows which check refused
  // it. Unprintable id bytes are expected as question marks.
  const std::vector<Case> cases = {
      {"empty", {}, "too short"},
      {"header only", Bytes(11, 'R'), "too short"},
      {"not RIFF", Bytes(64, 'x'), "not a RIFF"},
      {"RIFF but not WAVE", Riff({goodFmt, goodData}, "AVI "), "not WAVE"},
      {"truncated file", truncated, "truncated"},
      {"RIFF size beyond file", riffTooBig, "truncated"},
      {"data size lies", Riff({goodFmt, Chunk("data", Pcm(16), 0xFFFFFFF0u)}), "\"data\" declares"},
      {"data runs past the RIFF end", riffEndsInData, "\"data\" declares 16 bytes, only 12"},
      {"fmt size lies", Riff({Chunk("fmt ", Fmt(1, 16, 8000), 200), goodData}),
       "\"fmt \" declares"},
      {"junk chunk id in message", Riff({Chunk("\x01\xFFzz", Pcm(2), 99)}), "\"??zz\""},
      {"no fmt", Riff({goodData}), "no \"fmt \""},
      {"no data", Riff({goodFmt}), "no \"data\""},
      {"fmt too short", Riff({Chunk("fmt ", shortFmt), goodData}), "too short"},
      {"float samples", Riff({Chunk("fmt ", Fmt(1, 32, 8000, 3)), goodData}), "format 3"},
      {"ADPCM", Riff({Chunk("fmt ", Fmt(1, 4, 8000, 2)), goodData}), "format 2"},
      {"three channels", Riff({Chunk("fmt ", Fmt(3, 16, 8000)), goodData}), "3 channels"},
      {"24-bit", Riff({Chunk("fmt ", Fmt(1, 24, 8000)), goodData}), "24-bit"},
      {"zero rate", Riff({Chunk("fmt ", Fmt(1, 16, 0)), goodData}), "sample rate 0"},
      {"block align lies", Riff({Chunk("fmt ", Fmt(2, 16, 8000, 1, 2)), goodData}),
       "block align 2"},
      {"short extensible fmt", Riff({Chunk("fmt ", Fmt(1, 16, 8000, 0xFFFE)), goodData}),
       "extensible"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      ReadWav(c.bytes);
      // Records the failure without leaving the loop, so the remaining cases still run.
      ADD_FAILURE() << "accepted";
    } catch (const WavError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace kv
