// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// The rigid-body world of the desk and the men. Every body of the game's world
// belongs to one scene object; after each step the moved bodies' poses are
// copied back to their objects (whose scale is kept). A private world built
// from a snapshot has bodies without objects, for trying hits out of sight.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "util/vec.h"

class btCollisionShape;
class btRigidBody;
class btTransform;
class btTypedConstraint;
class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;

namespace kv {

class SceneObject;

struct Body {
  SceneObject* object = nullptr;  // not owned; none in a private world
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btRigidBody> rigid;
  bool dynamic = false;
  float mass = 0;
  Body();
  ~Body();
};

// Everything a private world needs to go on exactly as a body stands now.
struct BodySnapshot {
  std::shared_ptr<const btCollisionShape> shape;  // a copy, never the world's own
  float mass = 0;
  float friction = 0, restitution = 0;
  float linearDamping = 0, angularDamping = 0;
  float sleepLinear = 0, sleepAngular = 0;
  float ccdThreshold = 0, ccdRadius = 0;
  Mat4 pose;
  Vec3 linearVelocity, angularVelocity;
  int activationState = 0;
  float deactivationTime = 0;
};
struct JointSnapshot {
  int a = 0, b = 0;  // body indices
  Vec3 pivotInA, pivotInB;
};
struct WorldSnapshot {
  std::vector<BodySnapshot> bodies;  // in the order they were added
  std::vector<JointSnapshot> joints;
  double time = 0;
};

class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  // A private world: the snapshot's bodies, in its order, bound to no object.
  explicit PhysicsWorld(const WorldSnapshot& snapshot);
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // Bodies in their objects' present world pose; mass 0 makes a static body.
  Body& AddBox(SceneObject& obj, Vec3 size, float mass = 0);
  Body& AddSphere(SceneObject& obj, float radius, float mass);
  // A disc of the given outer radius and thickness whose rim is fully rounded,
  // its axis along the object's local y.
  Body& AddChamferCylinder(SceneObject& obj, float radius, float height, float mass);
  void AddBallJoint(Body& a, Body& b, Vec3 worldPivot);

  // One step of dt seconds; moved bodies update their scene objects.
  void StepWorld(float dt);
  // Changes the velocity of the body at world point p by v.
  void AddImpulse(Body& body, Vec3 v, Vec3 p);
  // Moves the body to its object's present world pose; velocities are kept.
  void SyncBodyToObject(Body& body);

  WorldSnapshot Snapshot() const;
  // Forgets every contact and overlapping pair, as if the world had just been
  // built from its snapshot: what then happens is what happens in such a copy.
  void ForgetContacts();

  Body* BodyOf(const SceneObject& obj) const;
  Vec3 Position(const Body& body) const;
  const std::vector<std::unique_ptr<Body>>& Bodies() const { return bodies_; }
  Vec3 LinearVelocity(const Body& body) const;
  Vec3 AngularVelocity(const Body& body) const;
  bool IsAwake(const Body& body) const;
  // Simulated seconds so far.
  double Time() const { return time_; }

 private:
  Body& AddBody(SceneObject& obj, std::unique_ptr<btCollisionShape> shape, float mass);
  Body& AddBody(SceneObject* obj, std::unique_ptr<btCollisionShape> shape, float mass,
                const btTransform& pose);
  int IndexOf(const Body& body) const;

  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::vector<std::unique_ptr<Body>> bodies_;
  std::unordered_map<const SceneObject*, Body*> byObject_;
  std::vector<std::unique_ptr<btTypedConstraint>> joints_;
  std::vector<JointSnapshot> jointBodies_;
  double time_ = 0;
};

}  // namespace kv
