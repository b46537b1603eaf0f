// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "wav_writer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>

namespace kv::assets {
namespace {

// Converts between mono 16-bit samples and RIFF WAVE bytes, and scales floating-point samples into
// that form. Numbers are assembled and split byte by byte, low byte first, so the machine's own
// byte order does not matter. Decoding walks the chunks and returns at the first "data" chunk,
// leaving the rest unread. The small reading helpers check no bounds; DecodeWav does that before
// calling them.
constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kBitsPerSample = 16;
constexpr uint16_t kBytesPerSample = kBitsPerSample / 8;
constexpr size_t kChunkHeaderSize = 8;
constexpr size_t kFmtPcmSize = 16;

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void PutTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

// A byte promotes to signed int, where a top byte of 0x80 or more would reach the sign bit, so it
// is made unsigned before the shift.
uint32_t Get32(std::span<const uint8_t> b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
uint16_t Get16(std::span<const uint8_t> b, size_t at) {
  return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}
bool TagIs(std::span<const uint8_t> b, size_t at, const char* tag) {
  return std::memcmp(b.data() + at, tag, 4) == 0;
}

[[noreturn]] void Damaged(const std::string& why) { throw std::runtime_error("WAV file: " + why); }

}  // namespace

std::vector<uint8_t> EncodeWav(const MonoPcm& pcm) {
  constexpr uint16_t kChannels = 1;
  const size_t dataSize = pcm.samples.size() * kBytesPerSample;
  // RIFF sizes are 32 bits and the RIFF size counts the 36 bytes before "data"'s payload.
  if (dataSize > std::numeric_limits<uint32_t>::max() - 36) Damaged("too long to store");
  std::vector<uint8_t> out;
  out.reserve(44 + dataSize);
  PutTag(out, "RIFF");
  Put32(out, static_cast<uint32_t>(36 + dataSize));
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, kFmtPcmSize);
  Put16(out, kFormatPcm);
  Put16(out, kChannels);
  Put32(out, pcm.sampleRate);
  // Bytes a second, then bytes a frame: 44100 Hz gives 88200 and 2.
  Put32(out, pcm.sampleRate * kChannels * kBytesPerSample);
  Put16(out, kChannels * kBytesPerSample);
  Put16(out, kBitsPerSample);
  PutTag(out, "data");
  Put32(out, static_cast<uint32_t>(dataSize));
  for (int16_t s : pcm.samples) Put16(out, static_cast<uint16_t>(s));
  return out;
}

MonoPcm DecodeWav(std::span<const uint8_t> b) {
  if (b.size() < 12 || !TagIs(b, 0, "RIFF") || !TagIs(b, 8, "WAVE")) Damaged("no RIFF WAVE header");
  uint16_t channels = 0;
  MonoPcm pcm;
  size_t at = 12;
  // A whole header must fit, which also keeps body within the file, so available cannot wrap below
  // zero.
  while (at + kChunkHeaderSize <= b.size()) {
    const uint32_t size = Get32(b, at + 4);
    const size_t body = at + kChunkHeaderSize;
    const size_t available = b.size() - body;
    if (TagIs(b, at, "fmt ")) {
      if (size < kFmtPcmSize || size > available) Damaged("short \"fmt \" chunk");
      if (Get16(b, body) != kFormatPcm || Get16(b, body + 14) != kBitsPerSample)
        Damaged("not 16-bit PCM");
      channels = Get16(b, body + 2);
      pcm.sampleRate = Get32(b, body + 4);
      if (channels == 0 || pcm.sampleRate == 0) Damaged("no channels or no sample rate");
    } else if (TagIs(b, at, "data")) {
      // The frame size depends on the channel count, which would otherwise still be zero and
      // divide by zero below.
      if (channels == 0) Damaged("\"data\" before \"fmt \"");
      const size_t frameBytes = size_t{channels} * kBytesPerSample;
      // The division drops an incomplete last frame: 10 bytes of stereo, at 4 bytes a frame, give
      // 2 frames.
      const size_t frames = std::min<size_t>(size, available) / frameBytes;
      pcm.samples.resize(frames);
      for (size_t f = 0; f < frames; ++f) {
        // Wider than a sample, since two channels at 30000 already sum to 60000.
        int64_t sum = 0;
        for (size_t c = 0; c < channels; ++c)
          sum += static_cast<int16_t>(Get16(b, body + f * frameBytes + c * kBytesPerSample));
        pcm.samples[f] = static_cast<int16_t>(sum / channels);
      }
      return pcm;
    }
    // A chunk that runs past the end leaves nowhere to continue from, so the search ends in the
    // error below.
    if (size > available) break;
    at = body + size + (size & 1);  // chunks are padded to even sizes
  }
  Damaged("no \"data\" chunk");
}

MonoPcm ToPcm(uint32_t sampleRate, std::span<const float> samples, float peakFraction) {
  float peak = 0;
  for (float s : samples) peak = std::max(peak, std::abs(s));
  // Silence has no peak to divide by and gets a gain of 0. With a peak of 0.5 and a fraction of
  // 0.89, the loudest sample becomes 29163.
  const float gain = peak > 0 ? peakFraction * 32767.0f / peak : 0.0f;
  MonoPcm pcm{sampleRate, std::vector<int16_t>(samples.size())};
  for (size_t i = 0; i < samples.size(); ++i)
    pcm.samples[i] =
        static_cast<int16_t>(std::lround(std::clamp(samples[i] * gain, -32768.0f, 32767.0f)));
  return pcm;
}

}  // namespace kv::assets
