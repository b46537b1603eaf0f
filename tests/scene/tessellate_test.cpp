// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "scene/tessellate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace kv {
namespace {

// An absolute allowance, applied to each component or length, which suits shapes only a few units
// in size.
constexpr float kTolerance = 1e-4f;
constexpr float kDegToRad = 3.14159265f / 180;

struct Box3 {
  Vec3 min, max;
};

// Starts from the first vertex, not from zero, so the origin is not drawn into the box. An empty
// mesh makes at(0) throw.
Box3 Bounds(const Mesh& m) {
  Box3 b{m.positions.at(0), m.positions.at(0)};
  for (Vec3 p : m.positions) {
    b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y), std::min(b.min.z, p.z)};
    b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y), std::max(b.max.z, p.z)};
  }
  return b;
}

// Not normalized: the direction follows the winding by the right-hand rule, and the length is
// twice the triangle's area. The indices are not checked here, so callers must know they are in
// range.
Vec3 FaceNormal(const Mesh& m, size_t tri) {
  Vec3 a = m.positions[m.indices[3 * tri]], b = m.positions[m.indices[3 * tri + 1]],
       c = m.positions[m.indices[3 * tri + 2]];
  return Cross(b - a, c - a);
}

void ExpectNear(Vec3 actual, Vec3 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, kTolerance) << what;
}

// Every triangle shape: sound buffers, unit normals, counter-clockwise winding
// seen from the side the normals face, and the extent its parameters imply.
struct ShapeCase {
  // Becomes the suffix of the generated test name, so it must be unique and hold only letters,
  // digits and underscores.
  std::string name;
  Shape shape;
  Box3 bounds;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of ShapeCase;
// otherwise a failing case is printed as raw bytes.
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class EveryShape : public testing::TestWithParam<ShapeCase> {};

TEST_P(EveryShape, IsSoundAndOutwardAndFillsItsBounds) {
  const ShapeCase& c = GetParam();
  auto mesh = Tessellate(c.shape);
  ASSERT_TRUE(mesh);
  const Mesh& m = *mesh;
  ASSERT_EQ(m.kind, Mesh::Kind::Triangles);
  // Without triangles the winding loop below would pass having checked nothing.
  ASSERT_GT(m.TriangleCount(), 0u);
  ASSERT_EQ(m.indices.size() % 3, 0u);
  ASSERT_EQ(m.normals.size(), m.positions.size());
  ASSERT_EQ(m.texCoords.size(), 2 * m.positions.size());
  // Must come before the winding loop and be fatal, because FaceNormal indexes the positions
  // unchecked.
  for (uint32_t i : m.indices) ASSERT_LT(i, m.positions.size());
  for (size_t i = 0; i < m.positions.size(); ++i) {
    ASSERT_TRUE(IsFinite(m.positions[i])) << "vertex " << i;
    ASSERT_TRUE(IsFinite(m.normals[i])) << "vertex " << i;
    ASSERT_NEAR(Length(m.normals[i]), 1, kTolerance) << "vertex " << i;
    ASSERT_TRUE(std::isfinite(m.texCoords[2 * i]) && std::isfinite(m.texCoords[2 * i + 1]));
  }
  for (size_t t = 0; t < m.TriangleCount(); ++t) {
    Vec3 face = FaceNormal(m, t);
    // A cross product this small has no dependable direction. It arises in puck_rim_torus, whose
    // tube radius equals its ring radius, so the inner side touches the axis.
    if (Length(face) < 1e-6f) continue;  // sliver where a tube meets the axis
    // Smooth normals differ from the face normal, so each corner need only lie on the same side of
    // the face, not match it.
    for (int k = 0; k < 3; ++k)
      ASSERT_GT(Dot(face, m.normals[m.indices[3 * t + k]]), 0)
          << "triangle " << t << " winds inwards";
  }
  Box3 b = Bounds(m);
  ExpectNear(b.min, c.bounds.min, "min");
  ExpectNear(b.max, c.bounds.max, "max");
}

float SinDeg(float d) { return std::sin(d * kDegToRad); }

// Expected bounds come from the parameters: a box of 2, 4, 6 reaches 1, 2, 3 each way, and a torus
// of 0.4 and 0.1 reaches 0.5. They hold only if vertices fall on the extremes, so segment counts
// matter: a circle of 10 segments starting on one axis reaches just 0.951 of its radius along the
// other.
INSTANTIATE_TEST_SUITE_P(
    Tessellate, EveryShape,
    testing::Values(
        ShapeCase{"box", BoxShape{{2, 4, 6}}, {{-1, -2, -3}, {1, 2, 3}}},
        ShapeCase{"plate", PlateShape{3, 2}, {{-1.5f, -1, 0}, {1.5f, 1, 0}}},
        ShapeCase{"cylinder", CylinderShape{1, 1, 2, 16, 3}, {{-1, -1, -1}, {1, 1, 1}}},
        ShapeCase{"cone", CylinderShape{1, 0, 2, 16, 3}, {{-1, -1, -1}, {1, 1, 1}}},
        ShapeCase{"inverted_cone",
                  CylinderShape{0, 0.5f, 1, 8, 1},
                  {{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}}},
        ShapeCase{
            "puck_rim_torus", TorusShape{0.5f, 0.5f, 24, 48}, {{-1, -1, -0.5f}, {1, 1, 0.5f}}},
        ShapeCase{"thin_torus",
                  TorusShape{0.4f, 0.1f, 16, 24},
                  {{-0.5f, -0.5f, -0.1f}, {0.5f, 0.5f, 0.1f}}},
        ShapeCase{"sphere", SphereShape{2, 16, 16}, {{-2, -2, -2}, {2, 2, 2}}},
        ShapeCase{"capped_band",
                  SphereShape{2, 16, 12, -30, 60, true, true},
                  {{-2, 2 * SinDeg(-30), -2}, {2, 2 * SinDeg(60), 2}}},
        ShapeCase{"dome", SphereShape{1, 16, 8, 0, 90, false, true}, {{-1, 0, -1}, {1, 1, 1}}},
        ShapeCase{"ring", DiskShape{0.5f, 1, 16, 2}, {{-1, -1, 0}, {1, 1, 0}}},
        // Angles start at +y and turn towards +x.
        ShapeCase{"quarter_sector", DiskShape{0, 1, 8, 1, 0, 90}, {{0, 0, 0}, {1, 1, 0}}},
        ShapeCase{"backwards_sweep", DiskShape{0, 1, 8, 1, 90, -90}, {{0, 0, 0}, {1, 1, 0}}},
        ShapeCase{
            "polygon_with_repeats",
            PolygonShape{
                {{0, 0, 0}, {0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {2, 1, 0}, {0, 1, 0}, {0, 0, 0}}},
            {{0, 0, 0}, {2, 1, 0}}}),
    [](const testing::TestParamInfo<ShapeCase>& info) { return info.param.name; });

// Closed shapes must leave no crack: with exact positions, each directed edge
// meets its reverse exactly once (which also proves consistent winding).
using Key = std::tuple<float, float, float>;
// Compares coordinates exactly, without tolerance, so a seam whose two sides differ in the last
// bit counts as a crack. Zero and negative zero still compare equal.
Key KeyOf(Vec3 p) { return {p.x, p.y, p.z}; }

TEST(Tessellate, ClosedShapesAreWatertight) {
  const std::vector<std::pair<std::string, Shape>> closed = {
      {"box", BoxShape{{1, 2, 3}}},
      {"cylinder", CylinderShape{0.3f, 0.7f, 1.3f, 12, 5}},
      {"sphere", SphereShape{0.7f, 12, 9}},
      {"capped_band", SphereShape{1.3f, 20, 14, -47, 23, true, true}},
      {"torus", TorusShape{0.4f, 0.1f, 8, 12}},
  };
  for (const auto& [name, shape] : closed) {
    auto m = Tessellate(shape);
    // Counts directed edges by position rather than by index, since vertices at one place may be
    // separate entries with different normals, as at a box corner.
    std::map<std::pair<Key, Key>, int> edges;
    for (size_t t = 0; t < m->TriangleCount(); ++t)
      for (int k = 0; k < 3; ++k) {
        // The remainder closes the triangle, giving the edges 0-1, 1-2 and 2-0.
        Vec3 a = m->positions[m->indices[3 * t + k]],
             b = m->positions[m->indices[3 * t + (k + 1) % 3]];
        ++edges[{KeyOf(a), KeyOf(b)}];
      }
    for (const auto& [edge, count] : edges) {
      // Two neighbours that wind alike run their shared edge in opposite directions, so a second
      // use in the same direction means a flipped or doubled triangle.
      EXPECT_EQ(count, 1) << name << ": edge used twice the same way";
      auto reverse = edges.find({edge.second, edge.first});
      EXPECT_TRUE(reverse != edges.end() && reverse->second == 1) << name << ": open edge";
    }
  }
}

TEST(Tessellate, FaceAndPartMasksPickWhatIsBuilt) {
  constexpr int kSlices = 10, kStacks = 3;
  // The second argument is the top radius: 1 gives a straight cylinder, 0 a cone.
  auto cylinder = [](uint8_t parts, float top) {
    return CylinderShape{1, top, 2, kSlices, kStacks, parts};
  };
  // With 10 slices and 3 stacks the sides take 2 * 10 * 3 = 60 triangles and each cap 10, so
  // everything comes to 80. An empty mask must still give a mesh, though one without triangles,
  // because the loop below dereferences the result.
  const std::vector<std::tuple<std::string, Shape, size_t>> cases = {
      {"all faces", BoxShape{{1, 1, 1}, BoxShape::All}, 12},
      {"front only", BoxShape{{1, 1, 1}, BoxShape::Front}, 2},
      {"top and bottom", BoxShape{{1, 1, 1}, BoxShape::Top | BoxShape::Bottom}, 4},
      {"no faces", BoxShape{{1, 1, 1}, 0}, 0},
      {"sides", cylinder(CylinderShape::Sides, 1), 2 * kSlices * kStacks},
      {"caps only, as a man", cylinder(CylinderShape::Top | CylinderShape::Bottom, 1), 2 * kSlices},
      {"everything", cylinder(CylinderShape::All, 1), 2 * kSlices * kStacks + 2 * kSlices},
      {"cone has no top cap", cylinder(CylinderShape::Top, 0), 0},
  };
  for (const auto& [name, shape, triangles] : cases)
    EXPECT_EQ(Tessellate(shape)->TriangleCount(), triangles) << name;

  // Which faces: each kept box face's normal points where its name says.
  auto front = Tessellate(BoxShape{{1, 1, 1}, BoxShape::Front | BoxShape::Left});
  for (Vec3 n : front->normals) EXPECT_TRUE(n == Vec3(0, 0, 1) || n == Vec3(-1, 0, 0));
  auto caps = Tessellate(cylinder(CylinderShape::Top | CylinderShape::Bottom, 1));
  // The absolute value lets the top cap's +1 and the bottom cap's -1 both pass.
  for (Vec3 n : caps->normals) EXPECT_EQ(std::fabs(n.y), 1.0f);
}

TEST(Tessellate, SphereBandStaysBetweenItsLatitudes) {
  constexpr float kRadius = 2, kLow = -20, kHigh = 45;
  auto m = Tessellate(SphereShape{kRadius, 16, 16, kLow, kHigh, true, false});
  // The band runs from 2 * sin(-20°), about -0.684, to 2 * sin(45°), about 1.414.
  float yLow = kRadius * SinDeg(kLow), yHigh = kRadius * SinDeg(kHigh);
  bool capSeen = false;
  for (size_t i = 0; i < m->positions.size(); ++i) {
    Vec3 p = m->positions[i];
    EXPECT_GE(p.y, yLow - kTolerance);
    EXPECT_LE(p.y, yHigh + kTolerance);
    // Only an upper limit, because points on the flat cap lie inside the sphere.
    EXPECT_LE(Length(p), kRadius + kTolerance);
    // The band stops at 45 degrees, so none of its own sphere normals point straight up; this
    // exact normal can only be the cap's.
    capSeen |= m->normals[i] == Vec3(0, 1, 0);
    EXPECT_NE(m->normals[i], Vec3(0, -1, 0)) << "bottom cap was not asked for";
  }
  EXPECT_TRUE(capSeen);
}

TEST(Tessellate, ConeSideNormalsLeanByTheSlope) {
  // Radius 1 to 0 over height 1: the side leans 45 degrees.
  auto m = Tessellate(CylinderShape{1, 0, 1, 8, 1, CylinderShape::Sides});
  // The radius shrinks by 1 over a height of 1, so the normal has equal outward and upward parts,
  // each about 0.707. This holds for the vertices at the tip too, where the radius is 0.
  for (Vec3 n : m->normals) {
    EXPECT_NEAR(n.y, std::sqrt(0.5f), kTolerance);
    EXPECT_NEAR(std::hypot(n.x, n.z), std::sqrt(0.5f), kTolerance);
  }
}

TEST(Tessellate, PolygonIsDrawnFromBothSides) {
  // An L shape (concave) given clockwise from +z, so its front faces -z.
  PolygonShape l{{{0, 0, 0}, {0, 2, 0}, {1, 2, 0}, {1, 1, 0}, {2, 1, 0}, {2, 0, 0}}};
  auto m = Tessellate(l);
  // Six nodes make 6 - 2 = 4 triangles, and building both sides doubles that to 8.
  ASSERT_EQ(m->TriangleCount(), 2 * (l.nodes.size() - 2));
  int front = 0, back = 0;
  // The conditional picks which counter to raise. Any normal other than exactly -z counts as back,
  // so a stray one would upset the balance.
  for (Vec3 n : m->normals) (n == Vec3(0, 0, -1) ? front : back) += 1;
  EXPECT_EQ(front, back);
}

TEST(Tessellate, DegenerateInputsGiveNoTrianglesAndNoNaN) {
  // Each shape collapses in its own way: no area, a single point, no angle, or no height between
  // latitudes. The flat band asks for both caps, and even these must not be built.
  const std::vector<std::pair<std::string, Shape>> cases = {
      {"collinear polygon", PolygonShape{{{0, 0, 0}, {1, 1, 1}, {2, 2, 2}}}},
      {"one repeated node", PolygonShape{{{1, 1, 1}, {1, 1, 1}, {1, 1, 1}}}},
      {"empty sweep", DiskShape{0, 1, 8, 1, 30, 0}},
      {"flat band", SphereShape{1, 8, 8, 10, 10, true, true}},
  };
  for (const auto& [name, shape] : cases) {
    auto m = Tessellate(shape);
    EXPECT_EQ(m->TriangleCount(), 0u) << name;
    for (Vec3 n : m->normals) EXPECT_TRUE(IsFinite(n)) << name;
  }
  // Zero height still yields unit normals on what remains.
  auto flat = Tessellate(CylinderShape{1, 1, 0, 8, 1});
  // The side has no height to take a slope from, so normalizing a zero vector there would show up
  // as a length other than 1 or as NaN.
  for (Vec3 n : flat->normals) EXPECT_NEAR(Length(n), 1, kTolerance);
}

TEST(Tessellate, NonTriangleKinds) {
  // A group has no geometry of its own and gives null, unlike a shape whose mask is empty, so
  // callers must check before dereferencing.
  EXPECT_EQ(Tessellate(GroupShape{}), nullptr);

  auto own = std::make_shared<const Mesh>();
  // Compares the pointers: the model's own mesh is handed back, not a copy, even when it is empty.
  EXPECT_EQ(Tessellate(MeshShape{own}), own);

  std::vector<Vec3> nodes{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
  auto lines = Tessellate(LinesShape{nodes});
  EXPECT_EQ(lines->kind, Mesh::Kind::LineStrip);
  EXPECT_EQ(lines->positions, nodes);
  // A strip names each node once and in order, so three nodes draw two joined segments, with no
  // closing one.
  EXPECT_EQ(lines->indices, (std::vector<uint32_t>{0, 1, 2}));
}

}  // namespace
}  // namespace kv
