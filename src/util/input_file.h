// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// Opening a text file the player named: a folder is refused as cleanly as a
// missing file (an ifstream would open it and fail only on reading).
#include <filesystem>
#include <fstream>
#include <string>

namespace kv {

inline bool OpenInputFile(const std::string& path, std::ifstream& in) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return false;
  in.open(path, std::ios::binary);
  return in.is_open();
}

}  // namespace kv
