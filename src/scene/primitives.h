// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// Shape parameters of the drawable primitive kinds. All are centred on the
// object's origin in its local coordinates unless said otherwise.
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "util/vec.h"

namespace kv {

struct Mesh;

// No shape: a group or marker node.
struct GroupShape {};

// Box of full edge lengths size; faces picks which of the six are drawn.
struct BoxShape {
  enum Face : uint8_t { Front = 1, Back = 2, Left = 4, Right = 8, Top = 16, Bottom = 32, All = 63 };
  Vec3 size{1, 1, 1};
  uint8_t faces = All;
};

// Rectangle width (local x) by height (local y) in the local xy plane, facing +z.
struct PlateShape {
  float width = 1, height = 1;
};

// Cylinder along local y, centred on the origin; a cone when the radii differ.
struct CylinderShape {
  enum Part : uint8_t { Sides = 1, Top = 2, Bottom = 4, All = 7 };
  float bottomRadius = 0.5f, topRadius = 0.5f, height = 1;
  int slices = 16, stacks = 4;
  uint8_t parts = All;
};

// Torus around local z in the local xy plane.
struct TorusShape {
  float majorRadius = 0.4f, minorRadius = 0.1f;
  int sides = 16, rings = 25;
};

// Sphere (or the band of it between two latitudes, in degrees), poles on local y.
struct SphereShape {
  float radius = 0.5f;
  int slices = 16, stacks = 16;
  float bottomLatitude = -90, topLatitude = 90;
  bool topCap = false, bottomCap = false;  // flat caps closing a cut sphere
};

// Flat disk (or ring, or sector) in the local xy plane, facing +z.
struct DiskShape {
  float innerRadius = 0, outerRadius = 0.5f;
  int slices = 16, loops = 1;
  float startAngle = 0, sweepAngle = 360;  // degrees
};

// Flat polygon through the nodes, in order; drawn from both sides.
struct PolygonShape {
  std::vector<Vec3> nodes;
};

// Polyline through the nodes, for developer views; never lit.
struct LinesShape {
  std::vector<Vec3> nodes;
  float lineWidth = 1;
};

// Any triangle mesh (a model read from a file, a generated tree).
struct MeshShape {
  std::shared_ptr<const Mesh> mesh;
};

// The animated ocean: a wide grid in the local y = 0 plane, drawn by its own
// routine with two textures moving at their own speeds over a deep blue.
struct OceanShape {
  std::string texture;  // the water picture; empty: nothing is drawn
  double time = 0;      // seconds of the clock that moves the waves
  bool enabled = false;
};

using Shape = std::variant<GroupShape, BoxShape, PlateShape, CylinderShape, TorusShape, SphereShape,
                           DiskShape, PolygonShape, LinesShape, MeshShape, OceanShape>;

}  // namespace kv
