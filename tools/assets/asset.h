// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// One file of the asset archive, as the builder makes it.
#include <cstdint>
#include <string>
#include <vector>

namespace kv::assets {

enum class Compression { Deflate, Bzip2, Store };

struct Asset {
  std::string name;    // bare file name the game asks for
  std::string folder;  // folder inside the archive ("" for the top)
  Compression compression = Compression::Deflate;
  std::vector<uint8_t> bytes;
  std::string source;  // what it was made from, and its licence
};

}  // namespace kv::assets
