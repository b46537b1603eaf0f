// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// Vertex data of a tessellated shape, shared by drawing and picking.
#include <cstdint>
#include <vector>

#include "util/vec.h"

namespace kv {

struct Mesh {
  enum class Kind : uint8_t { Triangles, LineStrip, Points };
  Kind kind = Kind::Triangles;
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;      // one per position (empty for lines and points)
  std::vector<float> texCoords;   // two per position, or empty
  std::vector<uint32_t> indices;  // triangles: three per face; others: vertex order

  size_t TriangleCount() const { return kind == Kind::Triangles ? indices.size() / 3 : 0; }
};

}  // namespace kv
