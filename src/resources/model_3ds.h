// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// 3D Studio (.3ds) models read from memory into the game's mesh type.
//
// lib3ds does the parsing, but it trusts every count and index it reads: a
// damaged file makes it read and write outside its arrays, loop forever on a
// zero-length chunk, or return success on a truncated file with zero-filled
// faces. So the bytes are first checked and copied, keeping only the chunks
// used here (materials' names, diffuse colours and texture names; objects'
// points, faces, material groups, smoothing groups, texture coordinates and
// matrices), and lib3ds reads that clean copy. Keyframes, cameras, lights and
// everything else are left out.
//
// The mesh:
// - Positions are the point lists as stored: a 3DS point list is already in the
//   file's coordinates, and the object matrix is only the object's own frame,
//   so it is not applied (lib3ds undoes the mirroring of objects whose matrix
//   has a negative determinant).
// - Normals follow the smoothing groups: a face with no group is flat (its
//   corners get their own vertices); a face's corner is smoothed over all faces
//   at that place that share a group bit with it, each weighted by its angle
//   there. Points at the same place count as one for smoothing, so texture
//   seams, which repeat a point with another texture coordinate, show no
//   crease. Faces without area are left out. Counter-clockwise is the front.
// - Texture coordinates are the texels unchanged (v = 0 at the picture's bottom
//   edge, as the game's textures take them); absent when no object has any,
//   (0, 0) for the points of an object without them.
#include <optional>
#include <string>

#include "resources/memory_stream.h"
#include "util/mesh.h"
#include "util/vec.h"

namespace kv {

struct Model3ds {
  Mesh mesh;                // every object of the file merged, in the file's coordinates
  std::string textureName;  // the material's texture map ("cue.jpg"), or empty
  Color diffuse;            // the material's diffuse colour, opaque
};

// Reads a whole 3DS file from the stream's bytes (its read position is not
// used). The material reported is the one that the first face naming a
// material names (objects taken by name), else the file's first material;
// without any, the 3DS default grey and no texture. Gives nullopt with a reason
// in `error` when the data is not a 3DS model, is damaged or truncated, or
// holds no face to draw.
std::optional<Model3ds> Read3ds(const MemoryStream& stream, std::string& error);

}  // namespace kv
