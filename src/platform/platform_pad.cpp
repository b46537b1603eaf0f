// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "platform/platform_pad.h"

#include <SDL_gamecontroller.h>

namespace kv {

namespace {
// SDL reads names up to a zero byte: a name with one inside is none.
bool Whole(std::string_view name) { return name.find('\0') == std::string_view::npos; }
}  // namespace

std::optional<std::string> PadButtonName(std::string_view name) {
  if (!Whole(name)) return std::nullopt;
  SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(std::string(name).c_str());
  const char* canonical = SDL_GameControllerGetStringForButton(b);
  if (b == SDL_CONTROLLER_BUTTON_INVALID || !canonical) return std::nullopt;
  return std::string(canonical);
}

std::optional<std::string> PadAxisName(std::string_view name) {
  if (!Whole(name)) return std::nullopt;
  SDL_GameControllerAxis a = SDL_GameControllerGetAxisFromString(std::string(name).c_str());
  const char* canonical = SDL_GameControllerGetStringForAxis(a);
  if (a == SDL_CONTROLLER_AXIS_INVALID || !canonical) return std::nullopt;
  return std::string(canonical);
}

}  // namespace kv
