// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "platform/platform.h"

#include <cstdio>

namespace kv {

void Platform::Note(const std::string& what) {
  notices_.push_back(what);
  std::fprintf(stderr, "%s\n", what == "beep" ? "[beep]" : ("[message] " + what).c_str());
  std::fflush(stderr);
}

}  // namespace kv
