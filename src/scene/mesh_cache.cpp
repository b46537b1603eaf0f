// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "scene/mesh_cache.h"

#include "scene/scene_object.h"
#include "scene/tessellate.h"

namespace kv {

namespace {

// Parameter equality, field by field: the shape structs carry no operator==.
bool Same(const GroupShape&, const GroupShape&) { return true; }
bool Same(const BoxShape& a, const BoxShape& b) { return a.size == b.size && a.faces == b.faces; }
bool Same(const PlateShape& a, const PlateShape& b) {
  return a.width == b.width && a.height == b.height;
}
bool Same(const CylinderShape& a, const CylinderShape& b) {
  return a.bottomRadius == b.bottomRadius && a.topRadius == b.topRadius && a.height == b.height &&
         a.slices == b.slices && a.stacks == b.stacks && a.parts == b.parts;
}
bool Same(const TorusShape& a, const TorusShape& b) {
  return a.majorRadius == b.majorRadius && a.minorRadius == b.minorRadius && a.sides == b.sides &&
         a.rings == b.rings;
}
bool Same(const SphereShape& a, const SphereShape& b) {
  return a.radius == b.radius && a.slices == b.slices && a.stacks == b.stacks &&
         a.bottomLatitude == b.bottomLatitude && a.topLatitude == b.topLatitude &&
         a.topCap == b.topCap && a.bottomCap == b.bottomCap;
}
bool Same(const DiskShape& a, const DiskShape& b) {
  return a.innerRadius == b.innerRadius && a.outerRadius == b.outerRadius && a.slices == b.slices &&
         a.loops == b.loops && a.startAngle == b.startAngle && a.sweepAngle == b.sweepAngle;
}
bool Same(const PolygonShape& a, const PolygonShape& b) { return a.nodes == b.nodes; }
bool Same(const LinesShape& a, const LinesShape& b) {
  return a.nodes == b.nodes;
}  // width is not geometry
bool Same(const MeshShape& a, const MeshShape& b) { return a.mesh == b.mesh; }
bool Same(const OceanShape&, const OceanShape&) { return true; }  // never a mesh

bool SameShape(const Shape& a, const Shape& b) {
  if (a.index() != b.index()) return false;
  return std::visit([&](const auto& x) { return Same(x, std::get<std::decay_t<decltype(x)>>(b)); },
                    a);
}

}  // namespace

const std::shared_ptr<const Mesh>& MeshCache::GetShared(const SceneObject& obj) {
  auto [it, added] = entries_.try_emplace(&obj);
  Entry& e = it->second;
  // The parameter check also catches a destroyed object's entry inherited by
  // a new object at the same address, and edits made without ShapeChanged.
  if (added || e.version != obj.ShapeVersion() || !SameShape(e.shape, obj.shape)) {
    e.version = obj.ShapeVersion();
    e.shape = obj.shape;
    e.mesh = Tessellate(obj.shape);
  }
  return e.mesh;
}

void MeshCache::Forget(const SceneObject& obj) {
  entries_.erase(&obj);
  for (const auto& child : obj.Children()) Forget(*child);
}

}  // namespace kv
