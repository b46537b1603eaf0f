// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// Packing the assets into the game's password-protected zip archive.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "asset.h"

namespace kv::assets {

enum class Encryption { Aes256, TraditionalPkware };

// AES-256 when this libzip can write it, else the traditional PKWARE cipher.
Encryption StrongestEncryption();
const char* EncryptionName(Encryption e);

struct PackedArchive {
  std::vector<uint8_t> bytes;
  // False when libzip did not take its salts from us, so the same assets would
  // pack to different bytes next time (the archive itself is still sound).
  bool reproducible = false;
};

// Every asset in the given order, each folder's directory entry before its
// first file. Every file entry is encrypted with `password` and gets the same
// fixed time stamp; directory entries are plain. Throws std::runtime_error.
PackedArchive PackArchive(const std::vector<Asset>& assets, const std::string& password,
                          Encryption encryption);

// Writes a temporary file beside `path` and renames it over `path`, so a failed
// write leaves whatever was there before. Throws std::runtime_error.
void WriteFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes);

}  // namespace kv::assets
