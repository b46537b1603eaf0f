// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "cue_model.h"

#include <lib3ds/file.h>
#include <lib3ds/io.h>
#include <lib3ds/material.h>
#include <lib3ds/mesh.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

namespace kv::assets {
namespace {

constexpr int kSides = 24;  // round to the eye at any distance the camera gets
constexpr Lib3dsDword kSmoothSides = 1;
constexpr Lib3dsDword kSmoothCaps = 2;
constexpr const char* kMaterial = "CueStick";

// The profile from the tip back: distance s from the tip and radius, in file
// units. Its landmarks sit where "cue.jpg" paints them (tip u > 0.985, ferrule
// u > 0.965, joint ring at u = 0.44, sleeve below u = 0.20, with u = 1 - s / 30),
// so the leather, the ivory and the ring fall on their own bands of the stick.
// Each section starts its own ring of points, so steps in the radius keep a
// sharp edge.
struct ProfilePoint {
  float s, radius;
};
using Section = std::vector<ProfilePoint>;

std::vector<Section> Profile() {
  Section shaft;
  // A slim front third, then a steady taper to the joint.
  for (float s = 1.05f; s < 16.4f; s += 1.5f)
    shaft.push_back({s, s < 7.0f ? 0.215f + 0.004f * (s - 1.05f) : 0.239f + 0.0102f * (s - 7.0f)});
  shaft.push_back({16.45f, 0.335f});
  return {
      {{0.0f, 0.0f}, {0.02f, 0.12f}, {0.07f, 0.18f}, {0.14f, 0.205f}, {0.45f, 0.21f}},  // tip
      {{0.45f, 0.215f}, {1.05f, 0.215f}},                                               // ferrule
      shaft,
      {{16.45f, 0.355f}, {17.15f, 0.355f}},                               // joint collar
      {{17.15f, 0.36f}, {20.5f, 0.39f}, {24.0f, 0.42f}, {29.7f, 0.47f}},  // forearm, sleeve
      {{29.7f, 0.46f}, {29.85f, 0.45f}, {30.0f, 0.42f}, {30.0f, 0.0f}},   // bumper
  };
}

struct Face {
  std::array<Lib3dsWord, 3> points;
  Lib3dsDword smoothing;
};
struct Geometry {
  std::vector<std::array<float, 3>> points;
  std::vector<std::array<float, 2>> uvs;
  std::vector<Face> faces;
};

Geometry Lathe() {
  Geometry g;
  for (const Section& section : Profile()) {
    std::vector<Lib3dsWord> ringStart;
    for (const ProfilePoint& p : section) {
      ringStart.push_back(static_cast<Lib3dsWord>(g.points.size()));
      // kSides + 1 points: the first and last share a place but not a v.
      for (int k = 0; k <= kSides; ++k) {
        const double a = 2 * std::numbers::pi * k / kSides;
        g.points.push_back({static_cast<float>(p.radius * std::cos(a)),
                            static_cast<float>(p.radius * std::sin(a)), kCueTipZ - p.s});
        g.uvs.push_back({1.0f - p.s / kCueLength, static_cast<float>(k) / kSides});
      }
    }
    for (size_t r = 0; r + 1 < ringStart.size(); ++r) {
      const ProfilePoint& front = section[r];
      const ProfilePoint& back = section[r + 1];
      // A band between two rings at the same place is a flat disc (the closed
      // butt): shade it flat.
      const Lib3dsDword smoothing = front.s == back.s ? kSmoothCaps : kSmoothSides;
      for (int k = 0; k < kSides; ++k) {
        const Lib3dsWord a = ringStart[r] + k, b = a + 1;
        const Lib3dsWord c = ringStart[r + 1] + k, d = c + 1;
        // Counter-clockwise seen from outside: the faces point away from the axis.
        if (front.radius > 0) g.faces.push_back({{a, c, b}, smoothing});
        if (back.radius > 0) g.faces.push_back({{b, c, d}, smoothing});
      }
    }
  }
  if (g.points.size() > 0xffff) throw std::logic_error("cue mesh: too many points for 3DS");
  return g;
}

struct FileFree {
  void operator()(Lib3dsFile* f) const { lib3ds_file_free(f); }
};
struct MeshFree {
  void operator()(Lib3dsMesh* m) const { lib3ds_mesh_free(m); }
};
struct MaterialFree {
  void operator()(Lib3dsMaterial* m) const { lib3ds_material_free(m); }
};
struct IoFree {
  void operator()(Lib3dsIo* io) const { lib3ds_io_free(io); }
};

void CopyName(char (&to)[64], const char* from) {
  std::strncpy(to, from, sizeof to - 1);
  to[sizeof to - 1] = '\0';
}

// lib3ds writes a chunk's header first and seeks back to fill in its size.
struct MemoryFile {
  std::vector<uint8_t> bytes;
  size_t position = 0;

  static Lib3dsBool Error(void*) { return LIB3DS_FALSE; }
  static long Seek(void* self, long offset, Lib3dsIoSeek origin) {
    auto& f = *static_cast<MemoryFile*>(self);
    const long base = origin == LIB3DS_SEEK_SET   ? 0
                      : origin == LIB3DS_SEEK_CUR ? static_cast<long>(f.position)
                                                  : static_cast<long>(f.bytes.size());
    if (base + offset < 0) return -1;
    f.position = static_cast<size_t>(base + offset);
    return 0;
  }
  static long Tell(void* self) {
    return static_cast<long>(static_cast<MemoryFile*>(self)->position);
  }
  static size_t Read(void*, void*, size_t) { return 0; }
  static size_t Write(void* self, const void* data, size_t size) {
    auto& f = *static_cast<MemoryFile*>(self);
    if (f.bytes.size() < f.position + size) f.bytes.resize(f.position + size);
    std::memcpy(f.bytes.data() + f.position, data, size);
    f.position += size;
    return size;
  }
};

// One varnished material: "cue.jpg" paints every part of the stick. White, so
// the picture shows as painted; without it the stick is plain white.
void AddMaterial(Lib3dsFile* file) {
  std::unique_ptr<Lib3dsMaterial, MaterialFree> m(lib3ds_material_new());
  if (!m) throw std::bad_alloc();
  CopyName(m->name, kMaterial);
  for (int c = 0; c < 3; ++c) {
    m->diffuse[c] = 1.0f;
    m->ambient[c] = 0.4f;
    m->specular[c] = 0.35f;
  }
  m->ambient[3] = m->diffuse[3] = m->specular[3] = 1.0f;
  m->shininess = 0.4f;
  m->shin_strength = 0.3f;
  CopyName(m->texture1_map.name, kCueTexture);
  m->texture1_map.percent = 1.0f;
  m->texture1_map.scale[0] = m->texture1_map.scale[1] = 1.0f;
  lib3ds_file_insert_material(file, m.release());
}

}  // namespace

std::vector<uint8_t> MakeCueStick3ds() {
  const Geometry g = Lathe();
  std::unique_ptr<Lib3dsFile, FileFree> file(lib3ds_file_new());
  std::unique_ptr<Lib3dsMesh, MeshFree> mesh(lib3ds_mesh_new("Cue"));
  if (!file || !mesh || !lib3ds_mesh_new_point_list(mesh.get(), g.points.size()) ||
      !lib3ds_mesh_new_texel_list(mesh.get(), g.uvs.size()) ||
      !lib3ds_mesh_new_face_list(mesh.get(), g.faces.size()))
    throw std::bad_alloc();
  AddMaterial(file.get());
  for (size_t i = 0; i < g.points.size(); ++i) {
    std::copy(g.points[i].begin(), g.points[i].end(), mesh->pointL[i].pos);
    std::copy(g.uvs[i].begin(), g.uvs[i].end(), mesh->texelL[i]);
  }
  for (size_t i = 0; i < g.faces.size(); ++i) {
    Lib3dsFace& f = mesh->faceL[i];
    std::copy(g.faces[i].points.begin(), g.faces[i].points.end(), f.points);
    CopyName(f.material, kMaterial);
    f.flags = LIB3DS_FACE_FLAG_VIS_AB | LIB3DS_FACE_FLAG_VIS_BC | LIB3DS_FACE_FLAG_VIS_AC;
    f.smoothing = g.faces[i].smoothing;
  }
  lib3ds_file_insert_mesh(file.get(), mesh.release());

  MemoryFile out;
  std::unique_ptr<Lib3dsIo, IoFree> io(lib3ds_io_new(&out, MemoryFile::Error, MemoryFile::Seek,
                                                     MemoryFile::Tell, MemoryFile::Read,
                                                     MemoryFile::Write));
  if (!io || !lib3ds_file_write(file.get(), io.get()))
    throw std::runtime_error("cue model: lib3ds could not write the 3DS data");
  return std::move(out.bytes);
}

}  // namespace kv::assets
