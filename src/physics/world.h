// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// The rigid-body world of the desk and the men. Every body belongs to one
// scene object; after each step the moved bodies' poses are copied back to
// their objects (whose scale is kept).
#include <memory>
#include <unordered_map>
#include <vector>

#include "util/vec.h"

class btCollisionShape;
class btRigidBody;
class btTypedConstraint;
class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;

namespace kv {

class SceneObject;

struct Body {
  SceneObject* object = nullptr;  // not owned
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btRigidBody> rigid;
  bool dynamic = false;
  Body();
  ~Body();
};

class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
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

  Body* BodyOf(const SceneObject& obj) const;
  const std::vector<std::unique_ptr<Body>>& Bodies() const { return bodies_; }
  Vec3 LinearVelocity(const Body& body) const;
  Vec3 AngularVelocity(const Body& body) const;
  bool IsAwake(const Body& body) const;
  // Simulated seconds so far.
  double Time() const { return time_; }

 private:
  Body& AddBody(SceneObject& obj, std::unique_ptr<btCollisionShape> shape, float mass);

  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::vector<std::unique_ptr<Body>> bodies_;
  std::unordered_map<const SceneObject*, Body*> byObject_;
  std::vector<std::unique_ptr<btTypedConstraint>> joints_;
  double time_ = 0;
};

}  // namespace kv
