// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "platform/platform_keys.h"

#include <SDL_keyboard.h>

#include <string>

namespace kv {

namespace {

// The window's names are whole UTF-8 characters; SDL would take some broken
// sequences for characters.
bool WholeUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    size_t extra = c < 0x80                ? 0
                   : c >= 0xC2 && c < 0xE0 ? 1
                   : c >= 0xE0 && c < 0xF0 ? 2
                   : c >= 0xF0 && c < 0xF5 ? 3
                                           : 4;  // no character begins so
    if (extra > 3 || i + extra >= s.size()) return false;
    for (size_t k = 1; k <= extra; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += extra + 1;
  }
  return true;
}

}  // namespace

bool IsKeyName(std::string_view name) {
  // The window names a key as SDL does (SdlPlatform), any key pressed, so
  // a name SDL reads back is one a recording may hold. A zero byte would cut
  // the name short for SDL.
  if (name.empty() || name.find('\0') != std::string_view::npos || !WholeUtf8(name)) return false;
  return SDL_GetKeyFromName(std::string(name).c_str()) != SDLK_UNKNOWN;
}

}  // namespace kv
