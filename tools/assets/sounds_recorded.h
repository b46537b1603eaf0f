// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// Recorded sound effects, taken from a sound catalogue file: a table of
// (offset, size) pairs, each entry a length-prefixed description followed by a
// RIFF WAVE file. The description names the sound, its authors and its licence.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kv::assets {

struct CatalogueSound {
  std::string description;  // e.g. "Horse". Original "..." by ... License: ...
  std::span<const uint8_t> wav;
};

// Throws std::runtime_error when the table or an entry lies outside the file.
std::vector<CatalogueSound> ReadSoundCatalogue(std::span<const uint8_t> catalogue);

// The entry whose description starts with the quoted title, e.g. "Ship horn".
// Throws std::runtime_error when there is none.
const CatalogueSound& FindCatalogueSound(const std::vector<CatalogueSound>& sounds,
                                         std::string_view title);

// The recording made ready for the game: mono 16-bit at its own rate, silence
// trimmed off both ends, short fades against clicks, peak raised to just under
// full scale (the game sets each sound's volume itself).
std::vector<uint8_t> PrepareRecording(std::span<const uint8_t> wav);

}  // namespace kv::assets
