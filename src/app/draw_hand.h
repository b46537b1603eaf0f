// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// What began the person's draw in hand: only its own release strikes.
#include <cstdint>

namespace kv {

enum class DrawHand : uint8_t { Mouse, Keys, Pad };

}  // namespace kv
