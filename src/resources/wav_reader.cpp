// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "resources/wav_reader.h"

#include <string>

namespace kv {

namespace {

constexpr size_t kRiffHeaderBytes = 12;  // "RIFF", size, "WAVE"
constexpr size_t kChunkHeaderBytes = 8;  // id, size
constexpr size_t kFmtBytes = 16;         // the PCM fields every "fmt " chunk has
constexpr size_t kExtensibleFmtBytes = 40;
constexpr size_t kExtensibleSubFormatOffset = 24;
constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;
constexpr uint32_t kMaxSampleRate = 384000;

uint16_t U16(std::span<const uint8_t> b, size_t at) {
  return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}
uint32_t U32(std::span<const uint8_t> b, size_t at) {
  return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 |
         static_cast<uint32_t>(b[at + 2]) << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
bool TagIs(std::span<const uint8_t> b, size_t at, const char (&tag)[5]) {
  for (size_t i = 0; i < 4; ++i)
    if (b[at + i] != static_cast<uint8_t>(tag[i])) return false;
  return true;
}
// A chunk id for a message: damaged ids may hold any byte.
std::string Printable(std::span<const uint8_t> b, size_t at) {
  std::string s;
  for (size_t i = 0; i < 4; ++i) s += b[at + i] >= 0x20 && b[at + i] < 0x7F ? char(b[at + i]) : '?';
  return s;
}

struct Format {
  int channels, bits, rate;
};

Format ReadFormat(std::span<const uint8_t> fmt) {
  if (fmt.size() < kFmtBytes)
    throw WavError("\"fmt \" chunk of " + std::to_string(fmt.size()) + " bytes is too short");
  uint16_t tag = U16(fmt, 0);
  if (tag == kFormatExtensible) {
    if (fmt.size() < kExtensibleFmtBytes)
      throw WavError("extensible \"fmt \" chunk of " + std::to_string(fmt.size()) +
                     " bytes is too short");
    tag = U16(fmt, kExtensibleSubFormatOffset);  // the sub-format GUID starts with the tag
  }
  if (tag != kFormatPcm)
    throw WavError("sample format " + std::to_string(tag) + " is not supported (PCM only)");
  Format f{U16(fmt, 2), U16(fmt, 14), 0};
  uint32_t rate = U32(fmt, 4);
  uint16_t blockAlign = U16(fmt, 12);
  if (f.channels != 1 && f.channels != 2)
    throw WavError(std::to_string(f.channels) + " channels are not supported (mono or stereo)");
  if (f.bits != 8 && f.bits != 16)
    throw WavError(std::to_string(f.bits) + "-bit samples are not supported (8 or 16)");
  if (rate == 0 || rate > kMaxSampleRate)
    throw WavError("sample rate " + std::to_string(rate) + " is out of range");
  f.rate = static_cast<int>(rate);
  if (blockAlign != f.channels * f.bits / 8)
    throw WavError("block align " + std::to_string(blockAlign) + " does not match " +
                   std::to_string(f.channels) + " channels of " + std::to_string(f.bits) + " bits");
  return f;
}

}  // namespace

WavSound ReadWav(std::span<const uint8_t> bytes) {
  if (bytes.size() < kRiffHeaderBytes)
    throw WavError("too short for a RIFF header (" + std::to_string(bytes.size()) + " bytes)");
  if (!TagIs(bytes, 0, "RIFF")) throw WavError("not a RIFF file");
  if (!TagIs(bytes, 8, "WAVE")) throw WavError("a RIFF file but not WAVE");
  // The walk stays inside what the header declares, and that inside the file.
  const uint64_t declaredEnd = uint64_t{U32(bytes, 4)} + kChunkHeaderBytes;
  if (declaredEnd > bytes.size())
    throw WavError("truncated: the RIFF header declares " + std::to_string(declaredEnd) +
                   " bytes, the file has " + std::to_string(bytes.size()));
  const size_t end = static_cast<size_t>(declaredEnd);

  std::span<const uint8_t> fmt, data;
  bool haveFmt = false, haveData = false;
  size_t pos = kRiffHeaderBytes;
  while (pos < end && end - pos >= kChunkHeaderBytes) {
    const uint32_t size = U32(bytes, pos + 4);
    const size_t body = pos + kChunkHeaderBytes;
    if (size > end - body)
      throw WavError("chunk \"" + Printable(bytes, pos) + "\" declares " + std::to_string(size) +
                     " bytes, only " + std::to_string(end - body) + " follow");
    if (!haveFmt && TagIs(bytes, pos, "fmt ")) {
      fmt = bytes.subspan(body, size);
      haveFmt = true;
    } else if (!haveData && TagIs(bytes, pos, "data")) {
      data = bytes.subspan(body, size);
      haveData = true;
    }
    // Chunks start on even offsets: an odd-sized body is followed by a pad byte.
    pos = body + size + (size & 1u);
  }
  if (!haveFmt) throw WavError("no \"fmt \" chunk");
  if (!haveData) throw WavError("no \"data\" chunk");

  const Format f = ReadFormat(fmt);
  WavSound sound;
  sound.channels = f.channels;
  sound.bitsPerSample = f.bits;
  sound.sampleRate = f.rate;
  const size_t whole = data.size() - data.size() % sound.FrameBytes();
  sound.pcm.assign(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(whole));
  return sound;
}

}  // namespace kv
