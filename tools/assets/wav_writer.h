// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// Mono 16-bit PCM sound as the game's samples are stored: RIFF WAVE files.
#include <cstdint>
#include <span>
#include <vector>

namespace kv::assets {

struct MonoPcm {
  uint32_t sampleRate = 0;
  std::vector<int16_t> samples;
};

// A canonical 44-byte-header RIFF WAVE file ("fmt " with PCM, then "data").
std::vector<uint8_t> EncodeWav(const MonoPcm& pcm);

// Reads a RIFF WAVE file of 16-bit PCM, averaging its channels to mono. A data
// chunk that claims more bytes than the file holds is cut to what is there
// (some recordings are written that way). Throws std::runtime_error on any
// other damage or another sample format.
MonoPcm DecodeWav(std::span<const uint8_t> bytes);

// Floating-point samples into 16 bits, scaled so the loudest peak reaches
// peakFraction of full scale (silence stays silence).
MonoPcm ToPcm(uint32_t sampleRate, std::span<const float> samples, float peakFraction);

}  // namespace kv::assets
