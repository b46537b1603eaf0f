// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "audio/sound_library.h"

#include <algorithm>
#include <span>

namespace kv {

namespace {

// Turns asset streams into named samples and finds them again by name. A sample is stored under
// the bare file name, so lookups must leave out any folder. It is stored even when nothing could
// be decoded, and then holds no sound.
constexpr std::string_view kWavExtension = ".wav";

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool AsciiEqualIgnoringCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

std::string_view FileNamePart(std::string_view name) {
  // Either slash ends the folder part: "a\b/c.wav" gives "c.wav".
  size_t slash = name.find_last_of("/\\");
  return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

bool HasExtension(std::string_view name, std::string_view ext) {
  return name.size() >= ext.size() &&
         AsciiEqualIgnoringCase(name.substr(name.size() - ext.size()), ext);
}

}  // namespace

std::optional<std::string> SoundLibrary::RegisterSample(const std::string& name,
                                                           MemoryStream& stream) {
  SoundSample& sample = samples_.emplace_back();
  sample.name = FileNamePart(name);
  // This returns before the stream is touched, so its position stays as it was.
  if (!HasExtension(sample.name, kWavExtension)) return std::nullopt;
  std::span<const uint8_t> bytes(stream.Data());
  bytes = bytes.subspan(stream.Position());
  // Seeking before decoding leaves the stream at its end even when ReadWav throws.
  stream.Seek(stream.Size());
  try {
    sample.sound = ReadWav(bytes);
  } catch (const WavError& e) {
    return sample.name + ": " + e.what();
  }
  return std::nullopt;
}

const SoundSample* SoundLibrary::Find(std::string_view name) const {
  for (const SoundSample& s : samples_)
    if (AsciiEqualIgnoringCase(s.name, name)) return &s;
  return nullptr;
}

}  // namespace kv
