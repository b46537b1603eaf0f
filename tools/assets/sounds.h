// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// The game's synthesised sounds, each returned as a complete WAV file.
#include <cstdint>
#include <vector>

namespace kv::assets {

inline constexpr uint32_t kSurfRate = 22050;   // the surf is low-passed; half the rate is plenty
inline constexpr uint32_t kClickRate = 44100;  // clicks need their top octave

// "BREAKER.wav": surf on the island's beach, waves rolling in and breaking.
// It is played looped, so its last sample runs on into its first.
std::vector<uint8_t> MakeSurfLoopWav();
// "HITFAST1.wav": the hard click of one man struck against another.
std::vector<uint8_t> MakePuckClickWav();
// "HITFAST1ALL.wav": the rattle of sixteen men set out on the desk.
std::vector<uint8_t> MakeMenSetOutWav();

}  // namespace kv::assets
