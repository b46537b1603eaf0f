// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// "CUESTICK1.3ds": the cue stick, built as a lathe of its profile and written
// as a 3DS file.
//
// Orientation. The file's coordinates are the model's own: +z is its forward
// axis, which the game points along the hit (towards the man), +y is up. The
// stick lies on the z axis behind the origin: tip at z = kCueTipZ, butt at
// kCueTipZ - kCueLength. The game scales the model by 0.3 and puts its origin
// 0.3 (start of a draw) to 2.0 (rest) units back along the forward axis from the
// man's centre, pitched 11.37 degrees. The tip sits a little behind the origin so
// that at the start of a draw it is just outside the man's rim (radius 1):
// 0.3 + 0.3 * 2.5 * cos(11.37 deg) = 1.04 units from the man's centre.
// At rest the tip is 2.7 units back and the butt about 11.5.
#include <cstdint>
#include <vector>

namespace kv::assets {

inline constexpr float kCueTipZ = -2.5f;
inline constexpr float kCueLength = 30.0f;  // 9 units in the game, 4.5 men across
inline constexpr const char* kCueTexture = "cue.jpg";

// One material, textured with "cue.jpg", which paints the whole stick: texture
// u runs along it from the butt (0) to the tip (1), v once around it.
std::vector<uint8_t> MakeCueStick3ds();

}  // namespace kv::assets
