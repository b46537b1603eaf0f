// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The window's own icon: the desktop icon's design (a rounded chequer board,
// a red and a white man; tools/assets/icon.cpp paints it for the desktop),
// painted here in plain code at start-up so that the platform layer needs no
// archive and no drawing library. Takes well under a millisecond.
#include <cstdint>
#include <vector>

namespace kv {

inline constexpr int kWindowIconSize = 64;

// kWindowIconSize x kWindowIconSize pixels, rows top down, 4 bytes each: red,
// green, blue, alpha (not premultiplied).
std::vector<uint8_t> PaintWindowIcon();

}  // namespace kv
