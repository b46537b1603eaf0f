// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "resources/model_3ds.h"

#include <gtest/gtest.h>
#include <lib3ds/chunk.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "resources/archive_password.h"
#include "resources/asset_loader.h"

namespace kv {
namespace {

using Bytes = std::vector<uint8_t>;

// 3DS numbers are little endian: Le16(0x1234) gives the bytes 34 12. The casts keep the low eight
// bits, so no masks are needed.
Bytes Le16(uint16_t v) { return {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)}; }
Bytes Le32(uint32_t v) {
  return {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
          static_cast<uint8_t>(v >> 24)};
}
Bytes F32(float f) {
  // Copies the float's bit pattern rather than converting its value: F32(1) becomes 0x3F800000,
  // stored as 00 00 80 3F.
  uint32_t v;
  std::memcpy(&v, &f, 4);
  return Le32(v);
}
// The extra byte is the terminating zero that ends a name in the file, so Str("Obj") is four bytes
// long.
Bytes Str(const std::string& s) { return Bytes(s.c_str(), s.c_str() + s.size() + 1); }
// The parts are copied into the list before the call, so b = Cat({b, ...}) is a valid way to
// append to b.
Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}
// A chunk; `length` overrides the true length when given.
Bytes Chunk(uint16_t id, const Bytes& body, int64_t length = -1) {
  // The length counts the six header bytes (a 16-bit id and the length itself) as well as the
  // body. An override of 0 is a real value and is written as given, which is why the default is
  // negative.
  return Cat({Le16(id), Le32(length >= 0 ? uint32_t(length) : uint32_t(6 + body.size())), body});
}

// a, b and c are indexes into the object's points. Smoothing is a bit mask with one bit per group,
// and 0 means the face is in no group.
struct Face {
  uint16_t a, b, c;
  uint32_t smoothing = 0;
};
// Texel i belongs to point i, so the two lists normally have the same length. An empty texel list
// or material name leaves that chunk out altogether.
struct Object {
  std::vector<Vec3> points = {};
  std::vector<Face> faces = {};
  std::vector<std::array<float, 2>> texels = {};
  std::string material = {};  // names every face when set
  Bytes more = {};            // further chunks inside the triangle object
};

// The count is 16 bits wide, so a list of more than 65535 points would wrap. Each point takes 12
// bytes after it.
Bytes Points(const std::vector<Vec3>& points) {
  Bytes b = Le16(uint16_t(points.size()));
  for (Vec3 p : points) b = Cat({b, F32(p.x), F32(p.y), F32(p.z)});
  return Chunk(LIB3DS_POINT_ARRAY, b);
}

// Builds the nested lists from the inside out, because a chunk's length is known once its body is
// complete. The optional parts stay empty when unused, and Cat then adds nothing for them.
Bytes ObjectChunk(const Object& o) {
  Bytes faces = Le16(uint16_t(o.faces.size())), smoothing, group;
  for (const Face& f : o.faces) {
    // A face record is four 16-bit words: three point indexes and a flags word, left zero here.
    faces = Cat({faces, Le16(f.a), Le16(f.b), Le16(f.c), Le16(0)});
    // The smoothing list has no count of its own; the reader has to take one 32-bit mask per face,
    // in face order.
    smoothing = Cat({smoothing, Le32(f.smoothing)});
  }
  if (!o.material.empty()) {
    // A material group is the name, a count and then the indexes of the faces that wear it. Here
    // that is each face from 0 up.
    group = Cat({Str(o.material), Le16(uint16_t(o.faces.size()))});
    for (size_t i = 0; i < o.faces.size(); ++i) group = Cat({group, Le16(uint16_t(i))});
    group = Chunk(LIB3DS_MSH_MAT_GROUP, group);
  }
  Bytes texels;
  if (!o.texels.empty()) {
    texels = Le16(uint16_t(o.texels.size()));
    for (auto [u, v] : o.texels) texels = Cat({texels, F32(u), F32(v)});
    texels = Chunk(LIB3DS_TEX_VERTS, texels);
  }
  // The material group and the smoothing list are children of the face chunk and come after its
  // records, not beside it in the triangle object.
  const Bytes faceList =
      Chunk(LIB3DS_FACE_ARRAY, Cat({faces, group, Chunk(LIB3DS_SMOOTH_GROUP, smoothing)}));
  return Chunk(LIB3DS_NAMED_OBJECT,
               Cat({Str("Obj"), Chunk(LIB3DS_N_TRI_OBJECT,
                                      Cat({Points(o.points), texels, faceList, o.more}))}));
}

// rgb must hold three bytes. The colour is a chunk of its own inside the diffuse chunk, and so is
// the file name inside the texture map chunk.
Bytes MaterialChunk(const std::string& name, const std::string& texture, Bytes rgb) {
  Bytes body = Cat({Chunk(LIB3DS_MAT_NAME, Str(name)),
                    Chunk(LIB3DS_MAT_DIFFUSE, Chunk(LIB3DS_LIN_COLOR_24, rgb))});
  if (!texture.empty())
    body = Cat({body, Chunk(LIB3DS_MAT_TEXMAP, Chunk(LIB3DS_MAT_MAPNAME, Str(texture)))});
  return Chunk(LIB3DS_MAT_ENTRY, body);
}

// A whole file: the version, the editor chunk with `editor` inside, and keyframes.
Bytes File(const Bytes& editor) {
  const Bytes keyframes =
      Chunk(LIB3DS_KFDATA, Chunk(LIB3DS_KFHDR, Cat({Le16(5), Str("x"), Le32(9)})));
  // The version chunk has to come first: RejectsDamagedData finds the editor chunk's length by
  // counting past it.
  return Chunk(LIB3DS_M3DMAGIC,
               Cat({Chunk(LIB3DS_M3D_VERSION, Le32(3)), Chunk(LIB3DS_MDATA, editor), keyframes}));
}

// The stream is a temporary that lives until Read3ds has returned.
std::optional<Model3ds> Read(const Bytes& bytes, std::string& error) {
  return Read3ds(MemoryStream(bytes), error);
}

// A NaN in either vector makes the comparison false, so a broken normal fails the check instead of
// slipping through.
bool Near(Vec3 a, Vec3 b, float tolerance = 1e-5f) { return Length(a - b) < tolerance; }

// Two faces folded along the edge from point 0 to point 1: the first lies in
// z = 0 facing +z, the second in y = 0 facing -y.
const std::vector<Vec3> kFoldPoints = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
// These follow from the winding: for corners 0, 1, 2 the edges (1,0,0) x (0,1,0) give (0,0,1), and
// for 0, 1, 3 (1,0,0) x (0,0,1) gives (0,-1,0).
constexpr Vec3 kFrontUp{0, 0, 1}, kFrontDown{0, -1, 0};

TEST(Read3ds, SmoothingGroupsDecideWhichCornersShareANormal) {
  // About (0, -0.707, 0.707). Both faces have the same area and the same angles at the fold, so
  // weighting by either one gives this same average.
  const Vec3 between = Normalize(kFrontUp + kFrontDown);
  struct Case {
    uint32_t first, second;
    bool smooth;
    size_t vertices;  // corners share a vertex when point and groups agree
  };
  // Groups 1 and 1 are equal, so the two fold points are shared and 6 corners become 4 vertices.
  // Masks 3 and 2 overlap in one bit, which smooths the normals, but they differ and so keep 6. 1
  // and 2 have no common bit, and 0 never smooths, not even with another 0.
  for (const Case& c : {Case{1, 1, true, 4}, Case{3, 2, true, 6}, Case{1, 2, false, 6},
                        Case{0, 0, false, 6}, Case{0, 1, false, 6}}) {
    SCOPED_TRACE(testing::Message() << "groups " << c.first << ", " << c.second);
    Object o{kFoldPoints, {{0, 1, 2, c.first}, {0, 1, 3, c.second}}};
    std::string error;
    const auto model = Read(File(ObjectChunk(o)), error);
    ASSERT_TRUE(model) << error;
    const Mesh& m = model->mesh;
    ASSERT_EQ(m.TriangleCount(), 2u);
    EXPECT_EQ(m.positions.size(), c.vertices);
    ASSERT_EQ(m.normals.size(), m.positions.size());
    // Indexes 0 to 2 are the first face's corners and 3 to 5 the second's, which the i < 3 below
    // relies on.
    for (size_t i = 0; i < m.indices.size(); ++i) {
      const uint32_t v = m.indices[i];
      const bool onFold = m.positions[v].y == 0 && m.positions[v].z == 0;
      // Corners off the fold belong to one face, so they keep its flat normal even when the groups
      // smooth.
      const Vec3 expected = c.smooth && onFold ? between : (i < 3 ? kFrontUp : kFrontDown);
      EXPECT_TRUE(Near(m.normals[v], expected)) << "corner " << i;
    }
  }
}

TEST(Read3ds, KeepsPointsAndTexelsAsStoredAndNamesTheFacesMaterial) {
  Object o{{{0, 0, 0}, {2, 0, 0}, {0, 3, 0}, {5, 0, 0}},
           {{0, 1, 2, 1}, {0, 1, 3, 1}},  // the second has no area
           {{0.25f, 0.75f}, {1.5f, 0.0f}, {0.0f, 1.0f}, {0.5f, 0.5f}},
           "Wood"};
  // A matrix that moves the object: 3DS points are stored where they are.
  o.more = Chunk(LIB3DS_MESH_MATRIX, Cat({F32(1), F32(0), F32(0), F32(0), F32(1), F32(0), F32(0),
                                          F32(0), F32(1), F32(10), F32(20), F32(30)}));
  // The unused material comes first, so a reader that takes the first one it meets instead of the
  // one the faces name fails here. The object's matrix would move point 0 to (10, 20, 30) if it
  // were applied.
  const Bytes editor = Cat({MaterialChunk("Plain", "", {9, 9, 9}),
                            MaterialChunk("Wood", "wood.jpg", {255, 51, 0}), ObjectChunk(o)});
  std::string error;
  const auto model = Read(File(editor), error);
  ASSERT_TRUE(model) << error;
  const Mesh& m = model->mesh;
  ASSERT_EQ(m.TriangleCount(), 1u);
  ASSERT_EQ(m.texCoords.size(), 2 * m.positions.size());
  // Face 0 is 0, 1, 2, so corner k is point k. Exact comparison shows that v is not flipped (0.75
  // stays 0.75) and that u is neither wrapped nor clamped (1.5 stays 1.5).
  for (int k = 0; k < 3; ++k) {
    const uint32_t v = m.indices[k];
    EXPECT_EQ(m.positions[v], o.points[k]);
    EXPECT_EQ(m.texCoords[2 * v], o.texels[k][0]);
    EXPECT_EQ(m.texCoords[2 * v + 1], o.texels[k][1]);
  }
  EXPECT_EQ(model->textureName, "wood.jpg");
  EXPECT_FLOAT_EQ(model->diffuse.x, 1.0f);
  // 51 / 255 = 0.2. The file's colour has no alpha, so the model's is expected to be 1.
  EXPECT_FLOAT_EQ(model->diffuse.y, 0.2f);
  EXPECT_FLOAT_EQ(model->diffuse.z, 0.0f);
  EXPECT_FLOAT_EQ(model->diffuse.w, 1.0f);
}

TEST(Read3ds, RejectsDamagedData) {
  const Object fold{kFoldPoints, {{0, 1, 2, 1}, {0, 1, 3, 1}}};
  const Bytes good = File(ObjectChunk(fold));
  // The editor chunk follows the main header and the version chunk; make it
  // claim more than the main chunk holds.
  constexpr size_t kEditorLength = 6 + 10 + 2;
  // The offset is 18: the main header (6), the version chunk (10) and the editor chunk's id (2).
  // The whole file's size is too long there, as the editor chunk starts 16 bytes in.
  Bytes longerEditor = good;
  const Bytes tooLong = Le32(uint32_t(good.size()));
  std::copy(tooLong.begin(), tooLong.end(), longerEditor.begin() + kEditorLength);
  Bytes badPoint = good, nanPoint = good;
  const Bytes firstFace = Cat({Le16(0), Le16(1), Le16(2)});
  const auto face = std::search(good.begin(), good.end(), firstFace.begin(), firstFace.end());
  // Two bytes into the record is the low byte of the second index, so the face 0, 1, 2 becomes 0,
  // 7, 2.
  badPoint[face - good.begin() + 2] = 7;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Bytes nanFirst = Cat({F32(nan), F32(0), F32(0)});
  // The count is part of the pattern because a run of zeros alone could match elsewhere; the + 2
  // below then skips it to reach point 0's x.
  const Bytes pointList = Cat({Le16(4), F32(0), F32(0), F32(0)});  // the count, point 0
  const auto point = std::search(good.begin(), good.end(), pointList.begin(), pointList.end());
  std::copy(nanFirst.begin(), nanFirst.end(), nanPoint.begin() + (point - good.begin()) + 2);

  Object tooFewTexels = fold;
  tooFewTexels.texels = {{0, 0}};
  // Five points need 60 bytes, and the chunk ends right after the count.
  const Bytes pointsClaimMore =
      Chunk(LIB3DS_NAMED_OBJECT,
            Cat({Str("Obj"), Chunk(LIB3DS_N_TRI_OBJECT, Chunk(LIB3DS_POINT_ARRAY, Le16(5)))}));
  const Bytes groupNamesFace5 = Chunk(
      LIB3DS_NAMED_OBJECT,
      Cat({Str("Obj"), Chunk(LIB3DS_N_TRI_OBJECT,
                             Cat({Points(kFoldPoints),
                                  Chunk(LIB3DS_FACE_ARRAY,
                                        Cat({Le16(1), Le16(0), Le16(1), Le16(2), Le16(0),
                                             Chunk(LIB3DS_MSH_MAT_GROUP,
                                                   Cat({Str("M"), Le16(1), Le16(5)}))}))}))}));
  // Lists whose counts claim more items than their chunks hold.
  const auto triangles = [](const Bytes& lists) {
    // The points are valid, so the list passed in is the one thing wrong with the object.
    return Chunk(LIB3DS_NAMED_OBJECT,
                 Cat({Str("Obj"), Chunk(LIB3DS_N_TRI_OBJECT, Cat({Points(kFoldPoints), lists}))}));
  };
  const Bytes oneFace = Cat({Le16(0), Le16(1), Le16(2), Le16(0)});
  const Bytes facesClaimMore = triangles(Chunk(LIB3DS_FACE_ARRAY, Cat({Le16(9000), oneFace})));
  // The count of 4 agrees with the four points, so the refusal must come from the missing data and
  // not from a mismatch with the points.
  const Bytes texelsClaimMore = triangles(Chunk(LIB3DS_TEX_VERTS, Cat({Le16(4), F32(0), F32(0)})));
  const Bytes groupClaimsMore = triangles(Chunk(
      LIB3DS_FACE_ARRAY,
      Cat({Le16(1), oneFace, Chunk(LIB3DS_MSH_MAT_GROUP, Cat({Str("M"), Le16(60000), Le16(0)}))})));
  // Two faces need 8 bytes of masks and 4 are there.
  const Bytes smoothingCut = triangles(Chunk(
      LIB3DS_FACE_ARRAY, Cat({Le16(2), oneFace, oneFace, Chunk(LIB3DS_SMOOTH_GROUP, Le32(1))})));
  // A length of 0 is less than the header's own six bytes, and a reader stepping by it would stay
  // on the same chunk for ever.
  const Bytes zeroLengthChunk = Cat({Chunk(0x1234, {}, 0), ObjectChunk(fold)});

  struct Case {
    const char* name;
    Bytes bytes;
    const char* reason;
  };
  const Case cases[] = {
      {"empty", {}, "not a 3DS model"},
      {"text", Bytes{'n', 'o', 't', ' ', 'a', ' ', 'm', 'o', 'd', 'e', 'l', '!'},
       "not a 3DS model"},
      {"cut in half", Bytes(good.begin(), good.begin() + good.size() / 2), "truncated"},
      {"child longer than parent", longerEditor, "claims"},
      {"zero-length chunk", File(zeroLengthChunk), "claims"},
      {"face uses point 7 of 4", badPoint, "point 7"},
      {"point count beyond the chunk", File(pointsClaimMore), "cut off"},
      {"face count beyond the chunk", File(facesClaimMore), "cut off"},
      {"texel count beyond the chunk", File(texelsClaimMore), "cut off"},
      {"material group count beyond the chunk", File(groupClaimsMore), "cut off"},
      {"smoothing list shorter than the faces", File(smoothingCut), "cut off"},
      {"material group names face 5 of 1", File(groupNamesFace5), "face 5"},
      {"fewer texels than points", File(ObjectChunk(tooFewTexels)), "texture coordinates"},
      {"coordinate not a number", nanPoint, "not a number"},
      {"no faces", File(ObjectChunk(Object{kFoldPoints, {}})), "no face"},
  };
  // The reason is matched as part of the message, so a file refused for some other fault still
  // fails its case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(Read(c.bytes, error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

// The cue as the game ships it, from the built archive.
TEST(Read3ds, CueStickFromTheArchive) {
  AssetLoader loader(DefaultArchivePassword(), {}, KV_TEST_ASSET_DIR);
  const std::unique_ptr<MemoryStream> stream = loader.LoadStream("CUESTICK1.3ds");
  ASSERT_TRUE(stream);
  std::string error;
  const auto model = Read3ds(*stream, error);
  ASSERT_TRUE(model) << error;
  EXPECT_EQ(model->textureName, "cue.jpg");
  EXPECT_TRUE(model->diffuse == (Color{1, 1, 1, 1}));

  const Mesh& m = model->mesh;
  EXPECT_EQ(m.kind, Mesh::Kind::Triangles);
  EXPECT_GT(m.TriangleCount(), 1000u);
  ASSERT_EQ(m.normals.size(), m.positions.size());
  ASSERT_EQ(m.texCoords.size(), 2 * m.positions.size());
  // With indexes present, this also shows that positions is not empty, which the next line needs.
  for (uint32_t i : m.indices) ASSERT_LT(i, m.positions.size());
  Vec3 lo = m.positions[0], hi = lo;
  for (size_t v = 0; v < m.positions.size(); ++v) {
    const Vec3 p = m.positions[v], n = m.normals[v];
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    ASSERT_NEAR(Length(n), 1.0f, 1e-5f) << "vertex " << v;
    for (int k = 0; k < 2; ++k) {
      EXPECT_GE(m.texCoords[2 * v + k], 0.0f);
      EXPECT_LE(m.texCoords[2 * v + k], 1.0f);
    }
    // Along the shaft the stick is round: smooth normals point straight out
    // from its axis, also where the texture's seam repeats the points.
    const float radius = std::hypot(p.x, p.y);
    // The stick runs from about z = -32.5 to -2.5, so this range leaves out both ends, where
    // normals turn towards the axis. The radius limit keeps the division below away from zero.
    if (p.z < -4.0f && p.z > -30.0f && radius > 0.2f) {
      const Vec3 out{p.x / radius, p.y / radius, 0};
      // Allows two degrees around the axis. n.z is dropped here and limited separately on the next
      // line.
      EXPECT_GT(Dot(Normalize({n.x, n.y, 0}), out), std::cos(2.0f * 3.14159265f / 180)) << v;
      EXPECT_LT(std::abs(n.z), 0.05f) << v;
    }
  }
  EXPECT_NEAR(hi.z, -2.5f, 0.01f);  // the tip
  EXPECT_NEAR(hi.z - lo.z, 30.0f, 0.01f);
  EXPECT_LT(std::max({-lo.x, hi.x, -lo.y, hi.y}), 0.5f);

  // The tip points along +z and wears the leather, painted where u is near 1;
  // the butt is a flat disc facing back.
  for (size_t v = 0; v < m.positions.size(); ++v) {
    const Vec3 p = m.positions[v];
    const bool onAxis = std::hypot(p.x, p.y) < 0.01f;
    // Vertices within about 0.02 of the tip must have u above 0.98; those further back are not
    // checked.
    EXPECT_TRUE(p.z <= -2.52f || m.texCoords[2 * v] > 0.98f) << v;
    // Exact equality works because hi.z and lo.z were copied from these same positions.
    if (onAxis && p.z == hi.z) {
      EXPECT_TRUE(Near(m.normals[v], {0, 0, 1}, 1e-3f)) << v;
    }
    if (onAxis && p.z == lo.z) {
      EXPECT_TRUE(Near(m.normals[v], {0, 0, -1}, 1e-3f)) << v;
    }
  }

  std::string halfError;
  // The main chunk still claims the full length, so half of the data has to be reported as
  // truncated.
  const Bytes half(stream->Data().begin(), stream->Data().begin() + stream->Size() / 2);
  EXPECT_FALSE(Read(half, halfError));
  EXPECT_NE(halfError.find("truncated"), std::string::npos) << halfError;
}

}  // namespace
}  // namespace kv
