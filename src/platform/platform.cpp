// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "platform/platform.h"

#include <algorithm>
#include <cstdio>

namespace kv {

namespace {
// Holds the platform code that needs no window system: sizing a first window and logging notices.
constexpr int kShareNumerator = 2, kShareDenominator = 3;
constexpr WindowSize kLeastWindow{640, 480};
}  // namespace

WindowSize ShareOfDesktop(WindowSize usable) {
  // Multiplies before dividing, since 2 / 3 alone is 0 in integers: 1920x1080 gives 1280x720,
  // while 900x600 is raised to 640x480.
  return {std::max(kLeastWindow.width, usable.width * kShareNumerator / kShareDenominator),
          std::max(kLeastWindow.height, usable.height * kShareNumerator / kShareDenominator)};
}

void Platform::Note(const std::string& what) {
  notices_.push_back(what);
  std::fprintf(stderr, "%s\n", what == "beep" ? "[beep]" : ("[message] " + what).c_str());
  std::fflush(stderr);
}

}  // namespace kv
