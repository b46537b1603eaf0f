// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "physics/world.h"

#include <btBulletDynamicsCommon.h>

#include "physics/physics_constants.h"
#include "scene/scene_object.h"

namespace kv {

using namespace physics;

namespace {

btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
Vec3 FromBt(const btVector3& v) { return {float(v.x()), float(v.y()), float(v.z())}; }

// The object's world pose without scale.
btTransform PoseOf(const SceneObject& obj) {
  Mat4 w = obj.WorldMatrix();
  btVector3 x = ToBt(Normalize(w.Column(0))), y = ToBt(Normalize(w.Column(1))),
            z = ToBt(Normalize(w.Column(2)));
  btMatrix3x3 basis(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
  return btTransform(basis, ToBt(w.Translation()));
}

// Bullet's pools are sized for thousands of bodies by default (4 MB); a few
// hundred contacts cover sixteen men, and Bullet allocates past a full pool.
btDefaultCollisionConstructionInfo PoolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = kContactPoolSize;
  info.m_defaultMaxCollisionAlgorithmPoolSize = kContactPoolSize;
  return info;
}

// A shape of its own for another world: copied member for member, so its
// margins and core are exactly the original's.
std::unique_ptr<btCollisionShape> CopyShape(const btCollisionShape& s) {
  switch (s.getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE:
      return std::make_unique<btSphereShape>(static_cast<const btSphereShape&>(s));
    case CYLINDER_SHAPE_PROXYTYPE:
      return std::make_unique<btCylinderShape>(static_cast<const btCylinderShape&>(s));
    default: return std::make_unique<btBoxShape>(static_cast<const btBoxShape&>(s));
  }
}

Mat4 ToMat4(const btTransform& t) {
  const btMatrix3x3& b = t.getBasis();
  return Mat4::FromAxes(FromBt(b.getColumn(0)), FromBt(b.getColumn(1)), FromBt(b.getColumn(2)),
                        FromBt(t.getOrigin()));
}

}  // namespace

Body::Body() = default;
Body::~Body() = default;

PhysicsWorld::PhysicsWorld()
    : config_(std::make_unique<btDefaultCollisionConfiguration>(PoolSizes())),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), config_.get())) {
  world_->setGravity({0, kGravity, 0});
  world_->getSolverInfo().m_numIterations = kSolverIterations;
  // Fixed bodies never move and sleeping men stay put: only moving bodies'
  // bounds need refreshing each step (a moved body is refreshed when synced).
  world_->setForceUpdateAllAabbs(false);
  // Bullet keeps the sleeping delay in a global rather than per body.
  gDeactivationTime = kDeactivationTime;
}

PhysicsWorld::~PhysicsWorld() {
  for (auto& j : joints_) world_->removeConstraint(j.get());
  for (auto& b : bodies_) world_->removeRigidBody(b->rigid.get());
}

Body& PhysicsWorld::AddBody(SceneObject& obj, std::unique_ptr<btCollisionShape> shape, float mass) {
  return AddBody(&obj, std::move(shape), mass, PoseOf(obj));
}

Body& PhysicsWorld::AddBody(SceneObject* obj, std::unique_ptr<btCollisionShape> shape, float mass,
                            const btTransform& pose) {
  auto body = std::make_unique<Body>();
  body->object = obj;
  body->dynamic = mass > 0;
  body->mass = mass;
  btVector3 inertia(0, 0, 0);
  if (body->dynamic) shape->calculateLocalInertia(mass, inertia);
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.get(), inertia);
  info.m_startWorldTransform = pose;
  if (body->dynamic) {
    info.m_friction = kManFriction;
    info.m_restitution = kManRestitution;
    info.m_linearDamping = kManLinearDamping;
    info.m_angularDamping = kManAngularDamping;
    info.m_linearSleepingThreshold = kSleepLinear;
    info.m_angularSleepingThreshold = kSleepAngular;
  } else {
    info.m_friction = kStaticFriction;
    info.m_restitution = kStaticRestitution;
  }
  body->shape = std::move(shape);
  body->rigid = std::make_unique<btRigidBody>(info);
  body->rigid->setUserPointer(body.get());
  world_->addRigidBody(body->rigid.get());
  if (obj) byObject_[obj] = body.get();
  bodies_.push_back(std::move(body));
  return *bodies_.back();
}

Body& PhysicsWorld::AddBox(SceneObject& obj, Vec3 size, float mass) {
  return AddBody(obj, std::make_unique<btBoxShape>(ToBt(size * 0.5f)), mass);
}

Body& PhysicsWorld::AddSphere(SceneObject& obj, float radius, float mass) {
  return AddBody(obj, std::make_unique<btSphereShape>(radius), mass);
}

Body& PhysicsWorld::AddChamferCylinder(SceneObject& obj, float radius, float height, float mass) {
  // A flat cylinder grown by a margin of half the thickness is exactly a disc
  // with a fully rounded rim. The constructor clamps the margin, so it is set
  // afterwards; the implicit core keeps a sliver of height for GJK's sake.
  float rim = height * 0.5f;
  auto shape = std::make_unique<btCylinderShape>(btVector3(radius, rim + 0.001f, radius));
  shape->setMargin(rim);
  Body& b = AddBody(obj, std::move(shape), mass);
  if (b.dynamic) {
    b.rigid->setCcdMotionThreshold(kCcdMotionThreshold);
    b.rigid->setCcdSweptSphereRadius(kCcdSweptSphereRadius);
  }
  return b;
}

void PhysicsWorld::AddBallJoint(Body& a, Body& b, Vec3 worldPivot) {
  btVector3 p = ToBt(worldPivot);
  btVector3 pa = a.rigid->getWorldTransform().inverse() * p;
  btVector3 pb = b.rigid->getWorldTransform().inverse() * p;
  auto joint = std::make_unique<btPoint2PointConstraint>(*a.rigid, *b.rigid, pa, pb);
  world_->addConstraint(joint.get(), true);
  joints_.push_back(std::move(joint));
  jointBodies_.push_back({IndexOf(a), IndexOf(b), FromBt(pa), FromBt(pb)});
}

int PhysicsWorld::IndexOf(const Body& body) const {
  for (size_t i = 0; i < bodies_.size(); ++i)
    if (bodies_[i].get() == &body) return static_cast<int>(i);
  return -1;
}

void PhysicsWorld::ForgetContacts() {
  for (auto& j : joints_) world_->removeConstraint(j.get());
  for (auto& b : bodies_) world_->removeRigidBody(b->rigid.get());
  // A new broadphase too: the old one's tree keeps the shape of its history.
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  world_->setBroadphase(broadphase_.get());
  for (auto& b : bodies_) world_->addRigidBody(b->rigid.get());
  for (auto& j : joints_) world_->addConstraint(j.get(), true);
}

WorldSnapshot PhysicsWorld::Snapshot() const {
  WorldSnapshot s;
  s.time = time_;
  s.joints = jointBodies_;
  s.bodies.reserve(bodies_.size());
  for (const auto& b : bodies_) {
    const btRigidBody& rb = *b->rigid;
    BodySnapshot o;
    o.shape = CopyShape(*b->shape);
    o.mass = b->mass;
    o.friction = rb.getFriction();
    o.restitution = rb.getRestitution();
    o.linearDamping = rb.getLinearDamping();
    o.angularDamping = rb.getAngularDamping();
    o.sleepLinear = rb.getLinearSleepingThreshold();
    o.sleepAngular = rb.getAngularSleepingThreshold();
    o.ccdThreshold = rb.getCcdMotionThreshold();
    o.ccdRadius = rb.getCcdSweptSphereRadius();
    o.pose = ToMat4(rb.getWorldTransform());
    o.linearVelocity = FromBt(rb.getLinearVelocity());
    o.angularVelocity = FromBt(rb.getAngularVelocity());
    o.activationState = rb.getActivationState();
    o.deactivationTime = rb.getDeactivationTime();
    s.bodies.push_back(o);
  }
  return s;
}

PhysicsWorld::PhysicsWorld(const WorldSnapshot& snapshot) : PhysicsWorld() {
  time_ = snapshot.time;
  for (const BodySnapshot& o : snapshot.bodies) {
    std::unique_ptr<btCollisionShape> shape = CopyShape(*o.shape);
    const Mat4& m = o.pose;
    Vec3 x = m.Column(0), y = m.Column(1), z = m.Column(2);
    btTransform pose(btMatrix3x3(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z),
                     ToBt(m.Translation()));
    Body& b = AddBody(nullptr, std::move(shape), o.mass, pose);
    btRigidBody& rb = *b.rigid;
    // The men's settings are the same for all, but taken as they stand.
    rb.setFriction(o.friction);
    rb.setRestitution(o.restitution);
    if (!b.dynamic) continue;
    rb.setDamping(o.linearDamping, o.angularDamping);
    rb.setSleepingThresholds(o.sleepLinear, o.sleepAngular);
    rb.setCcdMotionThreshold(o.ccdThreshold);
    rb.setCcdSweptSphereRadius(o.ccdRadius);
    rb.setLinearVelocity(ToBt(o.linearVelocity));
    rb.setAngularVelocity(ToBt(o.angularVelocity));
    rb.forceActivationState(o.activationState);
    rb.setDeactivationTime(o.deactivationTime);
  }
  for (const JointSnapshot& j : snapshot.joints) {
    auto joint = std::make_unique<btPoint2PointConstraint>(
        *bodies_[j.a]->rigid, *bodies_[j.b]->rigid, ToBt(j.pivotInA), ToBt(j.pivotInB));
    world_->addConstraint(joint.get(), true);
    joints_.push_back(std::move(joint));
    jointBodies_.push_back(j);
  }
}

void PhysicsWorld::StepWorld(float dt) {
  if (dt <= 0) return;
  // No internal substeps: the caller runs the fixed-step loop.
  world_->stepSimulation(dt, 0, dt);
  time_ += dt;
  // The men share two parents that the world never moves: each parent's
  // inverse is worked out once per step, not once per man.
  const SceneObject* lastParent = nullptr;
  Mat4 toParent;
  for (auto& b : bodies_) {
    if (!b->dynamic || !b->rigid->isActive() || !b->object) continue;
    SceneObject& obj = *b->object;
    Mat4 pose = ToMat4(b->rigid->getWorldTransform());
    if (const SceneObject* parent = obj.Parent()) {
      if (parent != lastParent) {
        lastParent = parent;
        toParent = parent->WorldMatrix().AffineInverse();
      }
      pose = toParent * pose;
    }
    obj.SetPose(pose);
  }
}

void PhysicsWorld::AddImpulse(Body& body, Vec3 v, Vec3 p) {
  btRigidBody& rb = *body.rigid;
  if (rb.getInvMass() == 0) return;
  // Solve for the impulse J whose velocity change at p is v:
  // v = (1/m) J + (I^-1 (r x J)) x r  =>  K J = v.
  btVector3 r = ToBt(p) - rb.getCenterOfMassPosition();
  btMatrix3x3 rx(0, -r.z(), r.y(), r.z(), 0, -r.x(), -r.y(), r.x(), 0);
  btMatrix3x3 k = btMatrix3x3::getIdentity().scaled(btVector3(1, 1, 1) * rb.getInvMass()) -
                  rx * rb.getInvInertiaTensorWorld() * rx;
  btVector3 j = k.inverse() * ToBt(v);
  rb.activate(true);
  rb.applyImpulse(j, r);
}

void PhysicsWorld::SyncBodyToObject(Body& body) {
  btTransform t = PoseOf(*body.object);
  btRigidBody& rb = *body.rigid;
  rb.setWorldTransform(t);
  rb.setInterpolationWorldTransform(t);
  world_->updateSingleAabb(&rb);
  rb.activate(true);
}

Body* PhysicsWorld::BodyOf(const SceneObject& obj) const {
  auto it = byObject_.find(&obj);
  return it == byObject_.end() ? nullptr : it->second;
}

Vec3 PhysicsWorld::LinearVelocity(const Body& body) const {
  return FromBt(body.rigid->getLinearVelocity());
}
Vec3 PhysicsWorld::AngularVelocity(const Body& body) const {
  return FromBt(body.rigid->getAngularVelocity());
}
bool PhysicsWorld::IsAwake(const Body& body) const { return body.rigid->isActive(); }
Vec3 PhysicsWorld::Position(const Body& body) const {
  return FromBt(body.rigid->getWorldTransform().getOrigin());
}

}  // namespace kv
