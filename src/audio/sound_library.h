// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// The game's sound samples by name.
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "resources/memory_stream.h"
#include "resources/wav_reader.h"

namespace kv {

struct SoundSample {
  std::string name;  // the file-name part of the asset name it was loaded from
  // None when the asset's extension has no decoder or its data was damaged:
  // the sample then never sounds.
  std::optional<WavSound> sound;
};

class SoundLibrary {
 public:
  // Appends a sample decoded from the stream's position to its end, chosen by
  // the extension of name (".wav", any letter case). Returns why the data was
  // unusable ("NAME.wav: reason"), or none when it decoded or has no decoder.
  std::optional<std::string> RegisterSample(const std::string& name, MemoryStream& stream);

  // The first sample whose name matches, ignoring the case of ASCII letters
  // only; null when there is none. Samples never move once added.
  const SoundSample* Find(std::string_view name) const;
  size_t Count() const { return samples_.size(); }

 private:
  std::deque<SoundSample> samples_;  // a deque keeps Find's results valid as samples are added
};

}  // namespace kv
