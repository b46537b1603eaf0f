// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// Fire made of glowing particles: the settings, the live particles and the
// objects they come from. The particles live in the coordinate frame of a
// reference object, so they move with it; they are drawn as additive
// camera-facing quads.
#include <cstdint>
#include <vector>

#include "util/vec.h"

namespace kv {

class SceneObject;

struct FireSettings {
  int maxParticles = 128;
  float particleSize = 1.0f;       // edge of a particle's quad at birth, world units
  float fireDensity = 1.0f;        // brightness of a new particle
  float fireEvaporation = 0.86f;   // share of its brightness a particle keeps per tenth of a second
  float particleLife = 4.0f;       // seconds
  float fireBurst = 1.0f;          // particles per emitter at each emission
  float fireRadius = 0.3f;         // new particles start within this of the emitter
  float particleInterval = 0.04f;  // seconds between emissions
  bool useInterval = true;         // off: one emission per frame
  float fireCrown = 0;             // outward speed of new particles (a ring of fire)
  Vec3 fireDirection{0, 0.5f, 0};  // the steady drift, reference units per second
  Vec3 initialDirection{0, 1, 0};  // the speed a particle is born with
  Color innerColor{1, 1, 0, 1};
  Color outerColor{1, 0.5f, 0, 1};
};

struct FireParticle {
  Vec3 position;  // in the reference's coordinates
  Vec3 velocity;
  float age = 0;
  float scale = 1;  // its own share of the settings' size
};

// How a particle looks at its age: its quad's edge and its colour, whose
// alpha is its brightness. Worked out when drawn, so the motion stays cheap.
struct FireLook {
  float size;
  Color color;
};
FireLook LookOf(const FireParticle& p, const FireSettings& s);

struct FireCloud {
  const SceneObject* reference = nullptr;
  std::vector<const SceneObject*> emitters;
  FireSettings settings;
  bool disabled = false;  // no emission, nothing drawn; live particles are kept
  std::vector<FireParticle> particles;
  double sinceEmission = 0;
  uint64_t rngState = 0;  // the cloud's own generator: fire never uses the game's numbers
};

}  // namespace kv
