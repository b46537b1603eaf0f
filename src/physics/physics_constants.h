// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// Every tuning value of the rigid-body world, in one place.

namespace kv::physics {

inline constexpr float kGravity = -9.81f;  // units per second squared, along y
inline constexpr float kStep = 0.0025f;    // the fixed step, seconds
inline constexpr int kMaxStepsPerFrame = 11;

// Contact: Bullet multiplies the two bodies' coefficients, so a man sliding on
// the desk gets kManFriction and two men rubbing get its square.
inline constexpr float kStaticFriction = 2.5f;
inline constexpr float kManFriction = 1.0f;
inline constexpr float kStaticRestitution = 0.1f;
inline constexpr float kManRestitution = 0.6f;
// Damping per second (Bullet keeps (1 - c)^dt of the velocity): a felt-like
// drag so that a gentle flick stops within a few units and every hit settles.
inline constexpr float kManLinearDamping = 0.1f;
inline constexpr float kManAngularDamping = 0.6f;
// Resting curl and spin of a puck fade well below these before it sleeps.
inline constexpr float kSleepLinear = 0.05f;
inline constexpr float kSleepAngular = 0.1f;
inline constexpr float kDeactivationTime = 0.5f;  // seconds below both before sleeping
inline constexpr int kSolverIterations = 10;
inline constexpr int kContactPoolSize = 256;  // contact manifolds kept in Bullet's pools

// Fast men must not pass through each other, the desk edge or the walls.
inline constexpr float kCcdMotionThreshold = 0.1f;
inline constexpr float kCcdSweptSphereRadius = 0.19f;

}  // namespace kv::physics
