// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// Turns shape parameters into vertex data, in the object's local coordinates.
//
// Triangles wind counter-clockwise seen from outside (the side the normals
// face); normals are unit length and never NaN, also on degenerate shapes.
// Angles in shapes are degrees. Disk angles start at local +y and grow
// towards local +x.
#include <memory>

#include "util/mesh.h"
#include "scene/primitives.h"

namespace kv {

// The mesh of a shape: nullptr for a group; a MeshShape's own mesh as it is.
std::shared_ptr<const Mesh> Tessellate(const Shape& shape);

}  // namespace kv
