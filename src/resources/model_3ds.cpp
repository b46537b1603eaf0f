// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "resources/model_3ds.h"

#include <lib3ds/chunk.h>
#include <lib3ds/file.h>
#include <lib3ds/io.h>
#include <lib3ds/material.h>
#include <lib3ds/mesh.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <span>
#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace kv {
namespace {

// Turns the bytes of a 3DS file into one mesh with a diffuse colour and a texture name. Read3ds
// runs the steps in order: CleanCopy walks the chunk tree and writes a new image of the file from
// checked chunks, lib3ds parses that copy through ByteSource, and MeshBuilder appends each object
// to the one output mesh, working out normals from the smoothing masks. Fail throws ModelError
// from any depth, and Read3ds turns it into the error text. The material comes last, as
// ChosenMaterial needs both the parsed faces and the first material name CleanCopy saw.
constexpr size_t kChunkHeaderBytes = 6;  // id (2) and length (4), length counting the header
constexpr size_t kNameBuffer = 64;       // lib3ds' name fields, terminator included
constexpr size_t kPointBytes = 12;
constexpr size_t kTexelBytes = 8;
constexpr size_t kFaceBytes = 8;  // three point indices and a flag word
constexpr size_t kSmoothingBytes = 4;
constexpr size_t kMatrixBytes = 48;
constexpr size_t kColorFloatBytes = 12;
constexpr size_t kColorByteBytes = 3;
// Far above any model the game draws; bounds what a damaged file can make us allocate.
constexpr size_t kMaxTotalPoints = size_t{1} << 20;
constexpr size_t kMaxTotalFaces = size_t{1} << 20;
// 3D Studio's own default material.
constexpr Color kDefaultDiffuse{0.588235f, 0.588235f, 0.588235f, 1.0f};
// Points closer than this fraction of the object's size are one place for smoothing.
constexpr double kWeldFraction = 1e-5;
// A place with more distinct smoothing masks than this smooths each mask only with
// itself, so a hostile file cannot make the work grow with the square of its faces.
constexpr size_t kMaxMasksAtPlace = 32;

class ModelError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// printf-style, so the compiler checks every message against its arguments.
[[noreturn, gnu::format(printf, 1, 2)]] void Fail(const char* format, ...) {
  char buf[200];
  va_list args;
  va_start(args, format);
  // A longer message is cut to 199 characters; the exception copies the text, so the local buffer
  // may go.
  std::vsnprintf(buf, sizeof buf, format, args);
  va_end(args);
  throw ModelError(buf);
}

// ---- Checking the input: a copy holding only checked chunks ----

class CleanCopy {
 public:
  // Keeps a view, not a copy, so the caller's bytes must outlive this object.
  explicit CleanCopy(std::span<const uint8_t> in) : in_(in) {}

  std::vector<uint8_t> Make() {
    if (in_.size() < kChunkHeaderBytes || Word(0) != LIB3DS_M3DMAGIC)
      Fail("not a 3DS model (no 3DS main chunk at the start)");
    const uint32_t declared = Dword(2);
    // Bytes after the declared length are ignored, as the walk below ends at `declared`; only a
    // file shorter than it claims is refused.
    if (declared > in_.size())
      Fail("3DS data truncated: the file declares %u bytes but holds %zu", declared, in_.size());
    if (declared < kChunkHeaderBytes)
      Fail("damaged 3DS data: the main chunk is %u bytes", declared);
    const size_t at = Open(LIB3DS_M3DMAGIC);
    ForChildren(kChunkHeaderBytes, declared, [&](const Chunk& c) {
      if (c.id == LIB3DS_MDATA) Editor(c);
    });
    Close(at);
    // Moves the output away, so Make works once per object. FirstMaterial stays valid afterwards.
    return std::move(out_);
  }

  const std::string& FirstMaterial() const { return firstMaterial_; }

 private:
  struct Chunk {
    uint16_t id;
    size_t body, end;  // offsets of the data after the header and of the chunk's end
  };

  // Little-endian, so the bytes 34 12 give 0x1234. There is no bounds check here: the caller must
  // first have shown, through Need or a header check, that the bytes exist.
  uint16_t Word(size_t at) const { return static_cast<uint16_t>(in_[at] | in_[at + 1] << 8); }
  uint32_t Dword(size_t at) const { return Word(at) | static_cast<uint32_t>(Word(at + 2)) << 16; }

  // Every chunk must lie whole inside its parent, or lib3ds strays.
  template <typename F>
  void ForChildren(size_t from, size_t end, F&& visit) {
    while (from < end) {
      if (end - from < kChunkHeaderBytes)
        Fail("damaged 3DS data: a chunk header at byte %zu is cut off", from);
      const uint16_t id = Word(from);
      const uint32_t length = Dword(from + 2);
      // The lower limit also keeps the walk moving: a length of 0 would visit the same chunk for
      // ever. The upper one is compared with the room left, so no sum can overflow.
      if (length < kChunkHeaderBytes || length > end - from)
        Fail("damaged 3DS data: chunk 0x%04X at byte %zu claims %u bytes, %zu are left", id, from,
             length, end - from);
      visit(Chunk{id, from + kChunkHeaderBytes, from + length});
      from += length;
    }
  }

  // Fails unless the chunk's data holds `bytes` from `at` on.
  void Need(const Chunk& c, size_t at, size_t bytes, const char* what) const {
    // The order of the tests matters: with `at` beyond the end the unsigned difference would wrap
    // to a huge number and pass.
    if (at > c.end || c.end - at < bytes)
      Fail("damaged 3DS data: %s at byte %zu is cut off", what, c.body - kChunkHeaderBytes);
  }
  // A counted list: its count word and `itemBytes` per item; gives the count.
  uint16_t List(const Chunk& c, size_t itemBytes, const char* what) const {
    Need(c, c.body, 2, what);
    const uint16_t count = Word(c.body);
    // The count is a 16-bit word, so the product stays small: 65535 points of 12 bytes are 786420
    // bytes.
    Need(c, c.body + 2, count * itemBytes, what);
    return count;
  }
  // A name of at most 63 characters and its terminator, starting at `at`.
  std::string Name(const Chunk& c, size_t at, const char* what) const {
    // Stops at whichever comes first, the chunk's end or the buffer size, so a name missing its
    // terminator never runs on into the next chunk.
    const size_t limit = std::min(c.end, at + kNameBuffer);
    for (size_t i = at; i < limit; ++i)
      if (in_[i] == 0) return std::string(in_.begin() + at, in_.begin() + i);
    Fail("damaged 3DS data: %s at byte %zu is too long or unterminated", what,
         c.body - kChunkHeaderBytes);
  }

  void Put16(uint16_t v) {
    out_.push_back(static_cast<uint8_t>(v));
    out_.push_back(static_cast<uint8_t>(v >> 8));
  }
  void PutBytes(size_t from, size_t to) {
    out_.insert(out_.end(), in_.begin() + from, in_.begin() + to);
  }
  // A chunk header whose length Close fills in.
  size_t Open(uint16_t id) {
    // An offset rather than a pointer, because out_ may move as the children are appended.
    const size_t at = out_.size();
    Put16(id);
    out_.resize(out_.size() + 4);
    return at;
  }
  void Close(size_t at) {
    // The length can't be copied from the input, since dropped children and trailing bytes make
    // the chunk shorter. It counts the header: 14 bytes of data give 20, written as 14 00 00 00 in
    // hex. Inner chunks must be closed before outer ones.
    const uint32_t length = static_cast<uint32_t>(out_.size() - at);
    for (int i = 0; i < 4; ++i) out_[at + 2 + i] = static_cast<uint8_t>(length >> (8 * i));
  }
  void CopyChunk(uint16_t id, size_t from, size_t to) {
    const size_t at = Open(id);
    PutBytes(from, to);
    Close(at);
  }

  void Editor(const Chunk& c) {
    const size_t at = Open(LIB3DS_MDATA);
    // Children of other kinds are left out whole, so lib3ds never meets a chunk that was not
    // checked here.
    ForChildren(c.body, c.end, [&](const Chunk& child) {
      if (child.id == LIB3DS_MAT_ENTRY) Material(child);
      if (child.id == LIB3DS_NAMED_OBJECT) Object(child);
    });
    Close(at);
  }

  void Material(const Chunk& c) {
    const size_t at = Open(LIB3DS_MAT_ENTRY);
    ForChildren(c.body, c.end, [&](const Chunk& child) {
      if (child.id == LIB3DS_MAT_NAME) {
        const std::string name = Name(child, child.body, "a material name");
        // A flag rather than a test for an empty string, as the first material's own name may be
        // empty.
        if (!sawMaterial_) firstMaterial_ = name;
        sawMaterial_ = true;
        CopyChunk(child.id, child.body, child.body + name.size() + 1);
      } else if (child.id == LIB3DS_MAT_DIFFUSE) {
        Colour(child);
      } else if (child.id == LIB3DS_MAT_TEXMAP) {
        TextureMap(child);
      }
    });
    Close(at);
  }

  void Colour(const Chunk& c) {
    const size_t at = Open(c.id);
    ForChildren(c.body, c.end, [&](const Chunk& child) {
      // Zero marks a kind that is not a colour and is skipped. For the others just the three
      // channels are copied, without any bytes that follow them.
      size_t bytes = 0;
      if (child.id == LIB3DS_COLOR_F || child.id == LIB3DS_LIN_COLOR_F) bytes = kColorFloatBytes;
      if (child.id == LIB3DS_COLOR_24 || child.id == LIB3DS_LIN_COLOR_24) bytes = kColorByteBytes;
      if (!bytes) return;
      Need(child, child.body, bytes, "a colour");
      CopyChunk(child.id, child.body, child.body + bytes);
    });
    Close(at);
  }

  void TextureMap(const Chunk& c) {
    const size_t at = Open(c.id);
    ForChildren(c.body, c.end, [&](const Chunk& child) {
      if (child.id != LIB3DS_MAT_MAPNAME) return;
      const std::string name = Name(child, child.body, "a texture name");
      CopyChunk(child.id, child.body, child.body + name.size() + 1);
    });
    Close(at);
  }

  void Object(const Chunk& c) {
    const std::string name = Name(c, c.body, "an object name");
    const size_t at = Open(LIB3DS_NAMED_OBJECT);
    // The sub-chunks begin right after the name's terminator: for an object named "Box", 4 bytes
    // into the body.
    const size_t children = c.body + name.size() + 1;
    PutBytes(c.body, children);
    ForChildren(children, c.end, [&](const Chunk& child) {
      if (child.id == LIB3DS_N_TRI_OBJECT) TriangleObject(child);
    });
    Close(at);
  }

  // lib3ds keeps the last list of each kind, so the last ones are checked
  // against each other.
  void TriangleObject(const Chunk& c) {
    size_t points = 0, texels = 0, faces = 0;
    int64_t highestPoint = -1;  // of the last face list
    const size_t at = Open(LIB3DS_N_TRI_OBJECT);
    ForChildren(c.body, c.end, [&](const Chunk& child) {
      switch (child.id) {
        case LIB3DS_POINT_ARRAY:
          points = List(child, kPointBytes, "a point list");
          // Every list counts towards the total for the whole file, even one that a later list of
          // the same object replaces, since lib3ds still has to read it.
          Count(totalPoints_, points, kMaxTotalPoints, "points");
          CopyChunk(child.id, child.body, child.body + 2 + points * kPointBytes);
          break;
        case LIB3DS_TEX_VERTS:
          texels = List(child, kTexelBytes, "a texture coordinate list");
          CopyChunk(child.id, child.body, child.body + 2 + texels * kTexelBytes);
          break;
        case LIB3DS_MESH_MATRIX:
          Need(child, child.body, kMatrixBytes, "an object matrix");
          CopyChunk(child.id, child.body, child.body + kMatrixBytes);
          break;
        case LIB3DS_FACE_ARRAY: faces = FaceList(child, highestPoint); break;
        default: break;
      }
    });
    Close(at);
    // Tested after the loop because the face list may come before the point list. With 8 points
    // the highest index allowed is 7; an object without faces has nothing to test.
    if (faces && highestPoint >= static_cast<int64_t>(points))
      Fail("damaged 3DS data: a face uses point %lld but its object has %zu points",
           static_cast<long long>(highestPoint), points);
    if (texels && texels != points)
      Fail("damaged 3DS data: an object has %zu texture coordinates for %zu points", texels,
           points);
  }

  size_t FaceList(const Chunk& c, int64_t& highestPoint) {
    const size_t faces = List(c, kFaceBytes, "a face list");
    Count(totalFaces_, faces, kMaxTotalFaces, "faces");
    const size_t data = c.body + 2, children = data + faces * kFaceBytes;
    highestPoint = -1;
    // Looks at the first three words of each 8-byte record. The fourth holds flags and must not be
    // taken for a point index.
    for (size_t f = 0; f < faces; ++f)
      for (size_t k = 0; k < 3; ++k)
        highestPoint = std::max<int64_t>(highestPoint, Word(data + f * kFaceBytes + 2 * k));
    const size_t at = Open(LIB3DS_FACE_ARRAY);
    PutBytes(c.body, children);
    // lib3ds reads a face list's sub-chunks only when it has faces.
    if (faces) {
      ForChildren(children, c.end, [&](const Chunk& child) {
        if (child.id == LIB3DS_SMOOTH_GROUP) {
          Need(child, child.body, faces * kSmoothingBytes, "a smoothing list");
          CopyChunk(child.id, child.body, child.body + faces * kSmoothingBytes);
        } else if (child.id == LIB3DS_MSH_MAT_GROUP) {
          MaterialGroup(child, faces);
        }
      });
    }
    Close(at);
    return faces;
  }

  // A material name and the faces that use it.
  void MaterialGroup(const Chunk& c, size_t faces) {
    const std::string name = Name(c, c.body, "a material group");
    const size_t list = c.body + name.size() + 1;
    Need(c, list, 2, "a material group");
    const size_t count = Word(list);
    Need(c, list + 2, 2 * count, "a material group");
    // lib3ds writes the material name into the faces listed here, so an index equal to the face
    // count would already land past the end of its array.
    for (size_t i = 0; i < count; ++i) {
      const size_t face = Word(list + 2 + 2 * i);
      if (face >= faces)
        Fail("damaged 3DS data: a material group names face %zu of %zu", face, faces);
    }
    CopyChunk(c.id, c.body, list + 2 + 2 * count);
  }

  static void Count(size_t& total, size_t more, size_t limit, const char* what) {
    // The limit itself still passes. Sixteen full lists of 65535 make 1048560 and fit under
    // 1048576; a seventeenth fails.
    total += more;
    if (total > limit) Fail("3DS model too large: more than %zu %s", limit, what);
  }

  std::span<const uint8_t> in_;
  std::vector<uint8_t> out_;
  std::string firstMaterial_;
  bool sawMaterial_ = false;
  size_t totalPoints_ = 0, totalFaces_ = 0;
};

// ---- lib3ds reading the clean copy from memory ----

class ByteSource {
 public:
  // Holds a reference, so the vector must outlive the source. The static functions below are
  // lib3ds' callbacks and get this object back as `self`.
  explicit ByteSource(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}

  static Lib3dsBool Error(void*) { return LIB3DS_FALSE; }
  static long Seek(void* self, long offset, Lib3dsIoSeek origin) {
    auto& s = *static_cast<ByteSource*>(self);
    const long base = origin == LIB3DS_SEEK_SET   ? 0
                      : origin == LIB3DS_SEEK_CUR ? static_cast<long>(s.position_)
                                                  : static_cast<long>(s.bytes_.size());
    // A position before the start is refused. One past the end is accepted, and Read then gives 0
    // bytes.
    if (offset < -base) return -1;
    s.position_ = static_cast<size_t>(base + offset);
    return 0;
  }
  static long Tell(void* self) {
    return static_cast<long>(static_cast<ByteSource*>(self)->position_);
  }
  static size_t Read(void* self, void* buffer, size_t size) {
    auto& s = *static_cast<ByteSource*>(self);
    if (s.position_ >= s.bytes_.size()) return 0;
    size = std::min(size, s.bytes_.size() - s.position_);
    std::memcpy(buffer, s.bytes_.data() + s.position_, size);
    s.position_ += size;
    return size;
  }
  static size_t Write(void*, const void*, size_t) { return 0; }

 private:
  const std::vector<uint8_t>& bytes_;
  size_t position_ = 0;
};

struct FileFree {
  void operator()(Lib3dsFile* f) const { lib3ds_file_free(f); }
};
struct IoFree {
  void operator()(Lib3dsIo* io) const { lib3ds_io_free(io); }
};
using FilePtr = std::unique_ptr<Lib3dsFile, FileFree>;

FilePtr ReadWithLib3ds(const std::vector<uint8_t>& clean) {
  // Declared before `io`, which keeps its address, so that it is destroyed after it.
  ByteSource source(clean);
  std::unique_ptr<Lib3dsIo, IoFree> io(lib3ds_io_new(&source, ByteSource::Error, ByteSource::Seek,
                                                     ByteSource::Tell, ByteSource::Read,
                                                     ByteSource::Write));
  FilePtr file(lib3ds_file_new());
  // Tested once both exist; if just one was made, its pointer frees it as the exception leaves.
  if (!io || !file) throw std::bad_alloc();
  if (!lib3ds_file_read(file.get(), io.get())) Fail("lib3ds could not read the 3DS data");
  return file;
}

// ---- Building the mesh ----

using DVec = std::array<double, 3>;

DVec ToDVec(const Lib3dsVector v) { return {v[0], v[1], v[2]}; }
// The geometry is worked out in double so that extreme float coordinates neither overflow nor
// vanish: values near 1e38 give a cross product near 1e76, whose square, 1e152, is still in range.
DVec Sub(const DVec& a, const DVec& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
DVec Cross(const DVec& a, const DVec& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double Dot(const DVec& a, const DVec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
void AddTo(DVec& sum, const DVec& v) {
  for (int i = 0; i < 3; ++i) sum[i] += v[i];
}
// The unit vector along v, or nullopt when v has no usable direction.
std::optional<Vec3> Unit(const DVec& v) {
  const double length = std::sqrt(Dot(v, v));
  // Written as a negated comparison so that a NaN length is refused as well as zero.
  if (!(length > 0) || !std::isfinite(length)) return std::nullopt;
  return Vec3(static_cast<float>(v[0] / length), static_cast<float>(v[1] / length),
              static_cast<float>(v[2] / length));
}

// Groups the points by place: each point gets the id of the first point found
// within the weld distance (a grid of that cell size, searched with its neighbours).
std::vector<uint32_t> PlacesOf(const Lib3dsMesh& m) {
  // Needs at least one point and finite coordinates, both of which Add makes sure of. A NaN or
  // infinity would make the conversion to a cell number undefined.
  DVec lo = ToDVec(m.pointL[0].pos), hi = lo;
  for (size_t i = 1; i < m.points; ++i)
    for (int k = 0; k < 3; ++k) {
      lo[k] = std::min<double>(lo[k], m.pointL[i].pos[k]);
      hi[k] = std::max<double>(hi[k], m.pointL[i].pos[k]);
    }
  const double size = std::max({hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2]});
  // An object 200 units across gets cells of 0.002. When all points coincide the size is 0, and
  // 1.0 avoids dividing by it.
  const double cell = size > 0 ? size * kWeldFraction : 1.0;
  constexpr int kCellBits = 21;  // size / cell is at most 1 / kWeldFraction
  auto key = [](const std::array<int64_t, 3>& c) {
    return static_cast<uint64_t>(c[0]) << (2 * kCellBits) |
           static_cast<uint64_t>(c[1]) << kCellBits | static_cast<uint64_t>(c[2]);
  };
  std::unordered_map<uint64_t, uint32_t> firstInCell;
  std::vector<uint32_t> place(m.points);
  for (uint32_t i = 0; i < m.points; ++i) {
    const DVec p = ToDVec(m.pointL[i].pos);
    std::array<int64_t, 3> c;
    // The added 1 keeps the neighbour below cell 0 from going negative. Cells then run to about
    // 100001 and their neighbours to 100002, well under 2^21, so the three numbers fit the 64-bit
    // key without overlapping.
    for (int k = 0; k < 3; ++k) c[k] = static_cast<int64_t>(std::floor((p[k] - lo[k]) / cell)) + 1;
    place[i] = i;
    bool found = false;
    // Two points within one cell size of each other are at most one cell apart on each axis, so
    // these 27 cells hold every candidate.
    for (int dx = -1; dx <= 1 && !found; ++dx)
      for (int dy = -1; dy <= 1 && !found; ++dy)
        for (int dz = -1; dz <= 1 && !found; ++dz) {
          const auto it = firstInCell.find(key({c[0] + dx, c[1] + dy, c[2] + dz}));
          if (it == firstInCell.end()) continue;
          const DVec d = Sub(p, ToDVec(m.pointL[it->second].pos));
          if (Dot(d, d) <= cell * cell) {
            // Takes the other point's place, not its index, so ids pass along a chain: points at
            // 0.5, 1.3 and 2.2 cells on one axis all get the first one's id, though the ends are
            // 1.7 cells apart.
            place[i] = place[it->second];
            found = true;
          }
        }
    // Does nothing when the cell is taken, so later points are compared only with the first in
    // each cell.
    firstInCell.emplace(key(c), i);
  }
  return place;
}

struct GoodFace {
  std::array<uint32_t, 3> points;
  uint32_t smoothing;
  Vec3 normal;
  // The unit normal times the face's angle at each corner: weighting by angle
  // keeps the way a quad was cut into triangles from tilting the normals.
  std::array<DVec, 3> weighted;
};

// The face with its normal, or nullopt when it has no area to light.
std::optional<GoodFace> Measure(const Lib3dsMesh& m, const Lib3dsFace& face) {
  GoodFace g{{face.points[0], face.points[1], face.points[2]}, face.smoothing, {}, {}};
  std::array<DVec, 3> p;
  for (int k = 0; k < 3; ++k) p[k] = ToDVec(m.pointL[g.points[k]].pos);
  const DVec cross = Cross(Sub(p[1], p[0]), Sub(p[2], p[0]));
  const std::optional<Vec3> n = Unit(cross);
  // A face whose corners coincide or lie on one line is dropped here: it is not drawn and adds
  // nothing to its neighbours' normals.
  if (!n) return std::nullopt;
  g.normal = *n;
  const double length = std::sqrt(Dot(cross, cross));
  for (int k = 0; k < 3; ++k) {
    const DVec e1 = Sub(p[(k + 1) % 3], p[k]), e2 = Sub(p[(k + 2) % 3], p[k]);
    const DVec c = Cross(e1, e2);
    // atan2 needs no unit-length edges and stays accurate for very thin corners. A square's corner
    // gets 90 degrees in all, whether one triangle holds it or two share it at 45 each.
    const double angle = std::atan2(std::sqrt(Dot(c, c)), Dot(e1, e2));
    for (int i = 0; i < 3; ++i) g.weighted[k][i] = cross[i] / length * angle;
  }
  return g;
}

class MeshBuilder {
 public:
  explicit MeshBuilder(Mesh& out) : out_(out) {}

  void Add(const Lib3dsMesh& m) {
    if (!m.faces || !m.points || !m.pointL || !m.faceL) return;
    for (size_t i = 0; i < m.points; ++i)
      for (float c : m.pointL[i].pos)
        if (!std::isfinite(c))
          Fail("damaged 3DS data: a point has a coordinate that is not a number");
    const bool textured = m.texels == m.points && m.texelL;
    // One textured object is enough to keep coordinates for the whole mesh; the others then carry
    // zeros.
    hasTexels_ = hasTexels_ || textured;

    std::vector<GoodFace> faces;
    // Indices are tested again on what lib3ds built, because Measure reads pointL without a check.
    for (size_t f = 0; f < m.faces; ++f) {
      const Lib3dsFace& face = m.faceL[f];
      for (uint32_t p : face.points)
        if (p >= m.points)
          Fail("damaged 3DS data: a face uses point %u of %zu", p, size_t{m.points});
      if (const std::optional<GoodFace> g = Measure(m, face)) faces.push_back(*g);
    }
    if (faces.empty()) return;

    const std::vector<uint32_t> place = PlacesOf(m);
    std::unordered_map<uint64_t, DVec> sumAt;  // (place, mask) -> summed weighted normals
    std::vector<std::vector<uint32_t>> masksAt(m.points);
    for (const GoodFace& g : faces) {
      // A mask of 0 means a flat face, which neither gives nor takes smoothing.
      if (!g.smoothing) continue;
      for (int k = 0; k < 3; ++k) {
        const uint32_t at = place[g.points[k]];
        auto [it, fresh] = sumAt.try_emplace(Key(at, g.smoothing), DVec{});
        // Lists each mask once per place, so Smoothed adds each sum only once.
        if (fresh) masksAt[at].push_back(g.smoothing);
        AddTo(it->second, g.weighted[k]);
      }
    }

    std::unordered_map<uint64_t, uint32_t> vertexOf;  // (point, mask) -> vertex
    // Corners share a vertex when point and mask both agree. A cube of 8 points and 12 triangles
    // gives 8 vertices if all faces have mask 1, but 36 if all have mask 0, as each flat corner
    // needs its own normal.
    for (const GoodFace& g : faces) {
      for (uint32_t p : g.points) {
        if (!g.smoothing) {
          out_.indices.push_back(Append(m, p, g.normal, textured));
          continue;
        }
        auto [it, fresh] = vertexOf.try_emplace(Key(p, g.smoothing), 0);
        if (fresh) {
          // The sums are looked up by place but the vertex belongs to the point, so points doubled
          // along a texture seam get matching normals and keep their own coordinates. Where
          // opposing faces cancel out, the face's own normal stands in.
          const Vec3 n =
              Smoothed(place[p], g.smoothing, sumAt, masksAt[place[p]]).value_or(g.normal);
          it->second = Append(m, p, n, textured);
        }
        out_.indices.push_back(it->second);
      }
    }
  }

  // Called once every object is in.
  void Finish() {
    // Without a textured object the list holds nothing but zeros.
    if (!hasTexels_) out_.texCoords.clear();
  }

 private:
  // Each number has 32 bits to itself, so different pairs can't collide.
  static uint64_t Key(uint32_t a, uint32_t b) { return static_cast<uint64_t>(a) << 32 | b; }

  // A corner's normal: the faces at its place that share a smoothing bit with it.
  static std::optional<Vec3> Smoothed(uint32_t place, uint32_t mask,
                                      const std::unordered_map<uint64_t, DVec>& sumAt,
                                      const std::vector<uint32_t>& masks) {
    if (masks.size() > kMaxMasksAtPlace) return Unit(sumAt.at(Key(place, mask)));
    DVec sum{};
    // Sharing a bit does not carry over: with masks 1, 2 and 3 at a place, a corner of mask 1
    // takes the sums of 1 and 3 but not 2, while mask 3 takes all three.
    for (uint32_t other : masks)
      if (other & mask) AddTo(sum, sumAt.at(Key(place, other)));
    return Unit(sum);
  }

  uint32_t Append(const Lib3dsMesh& m, uint32_t point, Vec3 normal, bool textured) {
    const float* p = m.pointL[point].pos;
    // The three lists grow together, with a coordinate pair even for untextured objects, so one
    // index serves them all. The face limit keeps the count to at most 3 x 2^20 vertices, far
    // inside 32 bits.
    out_.positions.emplace_back(p[0], p[1], p[2]);
    out_.normals.push_back(normal);
    float s = 0, t = 0;
    if (textured) {
      s = m.texelL[point][0];
      t = m.texelL[point][1];
    }
    out_.texCoords.push_back(std::isfinite(s) ? s : 0.0f);
    out_.texCoords.push_back(std::isfinite(t) ? t : 0.0f);
    return static_cast<uint32_t>(out_.positions.size() - 1);
  }

  Mesh& out_;
  bool hasTexels_ = false;
};

// Tested before clamping, since clamp would let NaN through; an infinite channel therefore becomes
// 0, not 1.
float Channel(float c) { return std::isfinite(c) ? std::clamp(c, 0.0f, 1.0f) : 0.0f; }

// The material the first face naming one names, if the file has it; else the
// file's first. Only one name is looked up: a search per face would let a file
// of many faces and many materials take quadratic time.
const Lib3dsMaterial* ChosenMaterial(Lib3dsFile& file, const std::string& firstInFile) {
  for (const Lib3dsMesh* m = file.meshes; m; m = m->next)
    for (size_t f = 0; f < m->faces; ++f) {
      // Faces without a material name are passed over; the first that has one settles the choice,
      // whether or not the file holds that material.
      if (!m->faceL[f].material[0]) continue;
      if (const Lib3dsMaterial* found = lib3ds_file_material_by_name(&file, m->faceL[f].material))
        return found;
      return lib3ds_file_material_by_name(&file, firstInFile.c_str());
    }
  // Reached when no face names a material. The result is null if the file has none, and Read3ds
  // then keeps the default colour.
  return lib3ds_file_material_by_name(&file, firstInFile.c_str());
}

}  // namespace

std::optional<Model3ds> Read3ds(const MemoryStream& stream, std::string& error) {
  try {
    CleanCopy copy(stream.Data());
    const std::vector<uint8_t> clean = copy.Make();
    const FilePtr file = ReadWithLib3ds(clean);
    Model3ds model;
    MeshBuilder builder(model.mesh);
    for (const Lib3dsMesh* m = file->meshes; m; m = m->next) builder.Add(*m);
    builder.Finish();
    // Also catches a file whose faces were all dropped for having no area.
    if (model.mesh.indices.empty()) Fail("the 3DS model has no face to draw");
    model.diffuse = kDefaultDiffuse;
    if (const Lib3dsMaterial* material = ChosenMaterial(*file, copy.FirstMaterial())) {
      const char* name = material->texture1_map.name;
      // The length is bounded by the field's size, so the copy ends inside it even without a
      // terminator.
      model.textureName.assign(name, strnlen(name, sizeof material->texture1_map.name));
      model.diffuse = {Channel(material->diffuse[0]), Channel(material->diffuse[1]),
                       Channel(material->diffuse[2]), 1.0f};
    }
    return model;
  } catch (const ModelError& e) {
    // `error` is written only on failure. By now the unwinding has freed lib3ds' structures and
    // the partly built model.
    error = e.what();
  } catch (const std::bad_alloc&) {
    error = "not enough memory to read the 3DS model";
  }
  return std::nullopt;
}

}  // namespace kv
