// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// The fire's motion: emission at the emitters, rising drift, fading and
// shrinking, one frame at a time on the frame clock.
#include <cstdint>

#include "scene/particles.h"

namespace kv {

// A cloud of the given settings burning at its emitters; seed starts its generator.
FireCloud MakeFireCloud(const SceneObject& reference, const FireSettings& settings, uint64_t seed);

// One frame of dt seconds. Disabled clouds don't emit, and their particles
// keep burning out. When the cloud is full the oldest particle makes room.
void AdvanceFire(FireCloud& cloud, double dt);

}  // namespace kv
