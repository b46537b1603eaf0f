// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// The names a game controller's buttons and axes go by in PadButtonEvent,
// PadAxisEvent, scripts and recordings: SDL's controller names.
#include <optional>
#include <string>
#include <string_view>

namespace kv {

// The button or axis so named, in any letter case, as the window names it;
// nothing when no controller has it.
std::optional<std::string> PadButtonName(std::string_view name);
std::optional<std::string> PadAxisName(std::string_view name);

}  // namespace kv
