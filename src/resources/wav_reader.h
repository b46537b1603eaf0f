// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// RIFF WAVE decoding for the sound samples: uncompressed PCM, 8 or 16 bits,
// mono or stereo. Damaged data is reported, never trusted.
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace kv {

// The samples exactly as the file holds them: interleaved frames, 8-bit
// unsigned or 16-bit signed little-endian.
struct WavSound {
  int channels = 1;        // 1 or 2
  int bitsPerSample = 16;  // 8 or 16
  int sampleRate = 0;      // frames per second
  std::vector<uint8_t> pcm;

  int FrameBytes() const { return channels * bitsPerSample / 8; }
  size_t Frames() const { return pcm.size() / FrameBytes(); }
};

// What is wrong with data that is not a usable WAV file.
class WavError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Decodes a whole WAV file. Chunks may come in any order; the first "fmt " and
// the first "data" chunk count, others are skipped. A trailing partial frame is
// dropped. Throws WavError when the data is not RIFF WAVE, is truncated,
// declares sizes it does not hold, or uses a format other than the above.
WavSound ReadWav(std::span<const uint8_t> bytes);

}  // namespace kv
