// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// libFuzzer target for the WAV reader: any bytes give a sound or a WavError,
// never a crash, and a sound never holds more than the file did.
#include <cstdlib>
#include <span>

#include "resources/wav_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    const kv::WavSound s = kv::ReadWav(std::span<const uint8_t>(data, size));
    const bool sane = (s.channels == 1 || s.channels == 2) &&
                      (s.bitsPerSample == 8 || s.bitsPerSample == 16) && s.sampleRate > 0 &&
                      s.pcm.size() <= size && s.pcm.size() % s.FrameBytes() == 0;
    if (!sane) std::abort();
  } catch (const kv::WavError&) {
  }
  return 0;
}
