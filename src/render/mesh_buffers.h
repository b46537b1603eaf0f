// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// Meshes in GPU buffers, uploaded once and drawn from there every frame.
#include <cstddef>
#include <memory>
#include <unordered_map>

#include "render/gl_object.h"
#include "util/mesh.h"

namespace kv {

// One mesh as an interleaved vertex buffer and an index buffer.
class MeshBuffers {
 public:
  // A mesh with indices past its vertices uploads as nothing rather than
  // letting the GPU read out of bounds.
  explicit MeshBuffers(const Mesh& mesh);
  // Binds the buffers, sets the client arrays and draws.
  void Draw() const;
  bool HasNormals() const { return hasNormals_; }
  bool HasTexCoords() const { return hasTexCoords_; }
  size_t TriangleCount() const { return triangles_; }

 private:
  GlBuffer vertices_, indices_;
  unsigned mode_ = 0, indexType_ = 0;
  int indexCount_ = 0;
  unsigned maxIndex_ = 0;
  int stride_ = 0;
  bool hasNormals_ = false, hasTexCoords_ = false;
  size_t triangles_ = 0;
};

// GPU copies keyed by mesh. Each entry holds its mesh alive, so a rebuilt
// mesh can never reuse the address of one still cached.
class GpuMeshCache {
 public:
  MeshBuffers& Get(const std::shared_ptr<const Mesh>& mesh);
  // Frees the buffers of meshes nobody else holds any more.
  void DropOrphans();
  size_t Size() const { return entries_.size(); }

 private:
  struct Entry {
    std::shared_ptr<const Mesh> mesh;
    MeshBuffers buffers;
  };
  std::unordered_map<const Mesh*, Entry> entries_;
};

}  // namespace kv
