// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// The two sides of the desk: white, and black (shown red).
#include <cstdint>

namespace kv {

enum class Side : uint8_t { White, Black };

constexpr Side Opposite(Side s) { return s == Side::White ? Side::Black : Side::White; }

}  // namespace kv
