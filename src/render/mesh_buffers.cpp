// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "render/mesh_buffers.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <vector>

#include "render/gl.h"

namespace kv {

namespace {
// Packs a mesh's vertex attributes into one interleaved buffer beside an index buffer, and draws
// them with fixed-function client arrays. The constructor picks the layout and index width and
// keeps them in fields; Draw rebuilds the byte offsets from those fields, so both must keep the
// order position, normal, texture coordinate. GpuMeshCache builds the buffers on the first request
// for a mesh and hands back the same ones until the mesh is orphaned.
constexpr int kPositionFloats = 3, kNormalFloats = 3, kTexCoordFloats = 2;

GLenum PrimitiveMode(Mesh::Kind kind) {
  switch (kind) {
    case Mesh::Kind::Triangles: return GL_TRIANGLES;
    case Mesh::Kind::LineStrip: return GL_LINE_STRIP;
    case Mesh::Kind::Points: return GL_POINTS;
  }
  return GL_POINTS;
}

const void* Offset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }

template <class Index>
void UploadIndices(const std::vector<uint32_t>& indices) {
  std::vector<Index> narrow(indices.begin(), indices.end());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(narrow.size() * sizeof(Index)),
               narrow.data(), GL_STATIC_DRAW);
}
}  // namespace

MeshBuffers::MeshBuffers(const Mesh& mesh) {
  mode_ = PrimitiveMode(mesh.kind);
  size_t count = mesh.positions.size();
  // Both early returns leave indexCount_ at 0, which turns Draw into a no-op.
  if (mesh.indices.empty() || count == 0) return;
  uint32_t maxIndex = *std::max_element(mesh.indices.begin(), mesh.indices.end());
  if (maxIndex >= count) {
    std::fprintf(stderr, "mesh skipped: index %u past its %zu vertices\n", maxIndex, count);
    return;
  }
  // An optional attribute counts only if its array fits the vertex count exactly; a shorter one
  // would be read past its end in the loop below.
  hasNormals_ = mesh.normals.size() == count;
  hasTexCoords_ = mesh.texCoords.size() == count * kTexCoordFloats;
  int floats =
      kPositionFloats + (hasNormals_ ? kNormalFloats : 0) + (hasTexCoords_ ? kTexCoordFloats : 0);
  // All three attributes make 8 floats, a stride of 32 bytes; without normals it is 5 floats, 20
  // bytes.
  stride_ = floats * static_cast<int>(sizeof(float));

  std::vector<float> interleaved;
  interleaved.reserve(count * static_cast<size_t>(floats));
  for (size_t i = 0; i < count; ++i) {
    Vec3 p = mesh.positions[i];
    interleaved.insert(interleaved.end(), {p.x, p.y, p.z});
    if (hasNormals_) {
      Vec3 n = mesh.normals[i];
      interleaved.insert(interleaved.end(), {n.x, n.y, n.z});
    }
    if (hasTexCoords_)
      interleaved.insert(interleaved.end(), {mesh.texCoords[2 * i], mesh.texCoords[2 * i + 1]});
  }
  vertices_ = GlBuffer::Create();
  glBindBuffer(GL_ARRAY_BUFFER, vertices_.Id());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
               interleaved.data(), GL_STATIC_DRAW);

  // Short indices halve the index traffic of every ordinary shape.
  indices_ = GlBuffer::Create();
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.Id());
  // Up to 65535 each index survives the narrowing; a largest index of 65536 switches to 32 bits.
  if (maxIndex <= std::numeric_limits<uint16_t>::max()) {
    indexType_ = GL_UNSIGNED_SHORT;
    UploadIndices<uint16_t>(mesh.indices);
  } else {
    indexType_ = GL_UNSIGNED_INT;
    UploadIndices<uint32_t>(mesh.indices);
  }
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  KV_GL_CHECK("mesh upload");
  indexCount_ = static_cast<int>(mesh.indices.size());
  maxIndex_ = maxIndex;
  triangles_ = mesh.TriangleCount();
}

void MeshBuffers::Draw() const {
  if (indexCount_ == 0) return;
  glBindBuffer(GL_ARRAY_BUFFER, vertices_.Id());
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.Id());
  size_t offset = 0;
  glEnableClientState(GL_VERTEX_ARRAY);
  // The pointer calls take their offsets relative to the buffer bound to GL_ARRAY_BUFFER, so the
  // binding has to come first.
  glVertexPointer(kPositionFloats, GL_FLOAT, stride_, Offset(offset));
  offset += kPositionFloats * sizeof(float);
  if (hasNormals_) {
    glEnableClientState(GL_NORMAL_ARRAY);
    glNormalPointer(GL_FLOAT, stride_, Offset(offset));
    offset += kNormalFloats * sizeof(float);
  } else {
    // Client state outlasts the call, so an array left on by the previous mesh would still be
    // read.
    glDisableClientState(GL_NORMAL_ARRAY);
  }
  if (hasTexCoords_) {
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(kTexCoordFloats, GL_FLOAT, stride_, Offset(offset));
  } else {
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  }
  glDrawRangeElements(mode_, 0, maxIndex_, indexCount_, indexType_, Offset(0));
}

MeshBuffers& GpuMeshCache::Get(const std::shared_ptr<const Mesh>& mesh) {
  // Later insertions don't move map elements, so the returned reference holds until its entry is
  // erased.
  auto it = entries_.find(mesh.get());
  if (it == entries_.end())
    it = entries_.emplace(mesh.get(), Entry{mesh, MeshBuffers(*mesh)}).first;
  return it->second.buffers;
}

void GpuMeshCache::DropOrphans() {
  std::erase_if(entries_, [](const auto& entry) { return entry.second.mesh.use_count() == 1; });
}

}  // namespace kv
