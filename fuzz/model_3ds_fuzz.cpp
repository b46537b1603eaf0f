// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// libFuzzer target for the 3DS model reader: any bytes give a drawable mesh or
// a reason, never a crash; a mesh's lists agree and its normals are unit length.
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "resources/model_3ds.h"

namespace {

bool Sane(const kv::Mesh& m) {
  const size_t n = m.positions.size();
  if (m.kind != kv::Mesh::Kind::Triangles || m.indices.empty() || m.indices.size() % 3 ||
      m.normals.size() != n || (!m.texCoords.empty() && m.texCoords.size() != 2 * n))
    return false;
  for (uint32_t i : m.indices)
    if (i >= n) return false;
  for (size_t v = 0; v < n; ++v)
    if (!kv::IsFinite(m.positions[v]) || !(std::abs(kv::Length(m.normals[v]) - 1) < 1e-4f))
      return false;
  for (float t : m.texCoords)
    if (!std::isfinite(t)) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const auto model = kv::Read3ds(kv::MemoryStream(std::vector<uint8_t>(data, data + size)), error);
  if (model ? !Sane(model->mesh) : error.empty()) std::abort();
  return 0;
}
