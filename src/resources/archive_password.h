// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// The asset archive's password. The built-in value is the default; a player
// or packager may choose another (--archive-password or the environment
// variable KOLVESH_ARCHIVE_PASSWORD), as long as the game and the archive agree.
#include <cstdio>
#include <string>

namespace kv {

inline constexpr int kPasswordNumber = 40617;
inline constexpr const char* kPasswordEnvironment = "KOLVESH_ARCHIVE_PASSWORD";

// Formatted at run time from the number, as the archive was always made.
inline std::string DefaultArchivePassword() {
  char buf[32];
  std::snprintf(buf, sizeof buf, "kv3d-%d-isle", kPasswordNumber);
  return buf;
}

}  // namespace kv
