// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "sounds_recorded.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "wav_writer.h"

namespace kv::assets {
namespace {

// Splits a catalogue held in memory into named WAV entries, picks one by its quoted title, and
// turns its WAV bytes into a trimmed, faded and levelled mono WAV. The entries are views into the
// caller's bytes, so that buffer must outlive them. Damage throws, and no partly read list is
// returned.
constexpr uint32_t kOffsetMask = 0x7fffffff;  // the top bit of an offset is a format flag
constexpr size_t kTableEntrySize = 8;
constexpr float kSilence = 0.003f;  // about -50 dBFS
constexpr double kFadeSeconds = 0.005;
constexpr float kPeak = 0.89f;

uint32_t Get32(std::span<const uint8_t> b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

[[noreturn]] void Damaged(const std::string& why) {
  throw std::runtime_error("sound catalogue: " + why);
}

}  // namespace

std::vector<CatalogueSound> ReadSoundCatalogue(std::span<const uint8_t> cat) {
  if (cat.size() < kTableEntrySize) Damaged("too short");
  // The first entry's data starts right after the table, so its offset sizes the table.
  const size_t tableSize = Get32(cat, 0) & kOffsetMask;
  if (tableSize == 0 || tableSize % kTableEntrySize != 0 || tableSize > cat.size())
    Damaged("bad table size");
  std::vector<CatalogueSound> sounds;
  for (size_t at = 0; at < tableSize; at += kTableEntrySize) {
    const size_t offset = Get32(cat, at) & kOffsetMask;
    const size_t size = Get32(cat, at + 4);
    // The size is compared with what is left after offset, since offset + size could wrap where
    // size_t has 32 bits. Testing offset first keeps that subtraction from going below zero.
    if (offset < tableSize || offset >= cat.size() || size > cat.size() - offset)
      Damaged("entry " + std::to_string(at / kTableEntrySize) + " lies outside the file");
    // The catalogue's placeholder entries are shorter than their own names: they
    // hold no sound.
    const size_t nameLength = std::min<size_t>(cat[offset], cat.size() - offset - 1);
    std::string description(reinterpret_cast<const char*>(&cat[offset + 1]), nameLength);
    description.erase(std::find(description.begin(), description.end(), '\0'), description.end());
    // The length byte and the name count towards size: 100 bytes with a 20-byte name leave 79 for
    // the WAV.
    const size_t wavSize = size > nameLength + 1 ? size - 1 - nameLength : 0;
    sounds.push_back({std::move(description), cat.subspan(offset + 1 + nameLength, wavSize)});
  }
  return sounds;
}

const CatalogueSound& FindCatalogueSound(const std::vector<CatalogueSound>& sounds,
                                         std::string_view title) {
  std::string quoted(1, '"');
  quoted.append(title).push_back('"');
  for (const CatalogueSound& s : sounds)
    if (s.description.starts_with(quoted)) return s;
  Damaged("no sound " + quoted);
}

std::vector<uint8_t> PrepareRecording(std::span<const uint8_t> wav) {
  const MonoPcm in = DecodeWav(wav);
  const auto loud = [](int16_t s) { return std::abs(s / 32768.0f) > kSilence; };
  const auto first = std::find_if(in.samples.begin(), in.samples.end(), loud);
  // base() points one past the loud sample found, so [first, last) includes it. With no loud
  // sample, first is the end and last the beginning, which the next test catches.
  const auto last = std::find_if(in.samples.rbegin(), in.samples.rend(), loud).base();
  if (first >= last) throw std::runtime_error("recording is silent");

  std::vector<float> samples(first, last);
  // At most half the length, so the two fades never overlap. At 44100 Hz, 5 ms make 220 samples.
  const size_t fade =
      std::min(samples.size() / 2, static_cast<size_t>(kFadeSeconds * in.sampleRate));
  for (size_t i = 0; i < fade; ++i) {
    const float g = static_cast<float>(i) / fade;
    samples[i] *= g;
    samples[samples.size() - 1 - i] *= g;
  }
  return EncodeWav(ToPcm(in.sampleRate, samples, kPeak));
}

}  // namespace kv::assets
