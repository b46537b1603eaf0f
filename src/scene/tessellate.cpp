// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "scene/tessellate.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <type_traits>
#include <vector>

namespace kv {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kDegToRad = kPi / 180;
constexpr float kFullTurn = 360;
constexpr float kPoleLatitude = 90;
constexpr int kMinRoundSegments = 3;  // fewer cannot go round anything
constexpr Vec3 kAxisY{0, 1, 0};
constexpr Vec3 kAxisZ{0, 0, 1};

Vec3 SafeNormal(Vec3 v, Vec3 fallback) {
  float len = Length(v);
  return len > 0 && std::isfinite(len) ? v / len : fallback;
}

// Sine and cosine of n equal steps round a full turn. Index n wraps to 0 so a
// closing seam lands exactly on the first vertices and leaves no crack.
struct Circle {
  explicit Circle(int n) : steps(n) {
    sin.resize(n);
    cos.resize(n);
    for (int i = 0; i < n; ++i) {
      float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
      sin[i] = std::sin(a);
      cos[i] = std::cos(a);
    }
  }
  float Sin(int i) const { return sin[i % steps]; }
  float Cos(int i) const { return cos[i % steps]; }
  int steps;
  std::vector<float> sin, cos;
};

struct GridVertex {
  Vec3 position, normal;
  float s, t;
};

class MeshBuilder {
 public:
  uint32_t Vertex(Vec3 p, Vec3 n, float s, float t) {
    mesh_.positions.push_back(p);
    mesh_.normals.push_back(n);
    mesh_.texCoords.push_back(s);
    mesh_.texCoords.push_back(t);
    return static_cast<uint32_t>(mesh_.positions.size() - 1);
  }
  uint32_t Vertex(const GridVertex& v) { return Vertex(v.position, v.normal, v.s, v.t); }

  // Triangles collapsed onto a pole or a centre add nothing and are dropped.
  void Triangle(uint32_t a, uint32_t b, uint32_t c) {
    const auto& p = mesh_.positions;
    if (p[a] == p[b] || p[b] == p[c] || p[c] == p[a]) return;
    mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
  }
  // Corners counter-clockwise.
  void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }

  // A (cols+1) x (rows+1) patch; vertexAt(i, j) must make the edge to i+1 then
  // the edge to j+1 turn counter-clockwise about the outward normal.
  template <class F>
  void Grid(int cols, int rows, F vertexAt) {
    static_assert(std::is_same_v<std::invoke_result_t<F, int, int>, GridVertex>);
    uint32_t base = static_cast<uint32_t>(mesh_.positions.size());
    for (int j = 0; j <= rows; ++j)
      for (int i = 0; i <= cols; ++i) Vertex(vertexAt(i, j));
    auto at = [&](int i, int j) { return base + static_cast<uint32_t>(j * (cols + 1) + i); };
    for (int j = 0; j < rows; ++j)
      for (int i = 0; i < cols; ++i) Quad(at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
  }

  std::shared_ptr<const Mesh> Finish() { return std::make_shared<const Mesh>(std::move(mesh_)); }

 private:
  Mesh mesh_;
};

float Fraction(int i, int n) { return static_cast<float>(i) / static_cast<float>(n); }
// Exact at both ends, so rows meeting a cap share its vertex positions bit for bit.
float Lerp(float a, float b, float f) { return a * (1 - f) + b * f; }

// Flat round cap at height y facing +y (up) or -y, as a fan.
void AddCap(MeshBuilder& b, const Circle& circle, float y, float radius, bool up) {
  if (radius <= 0) return;
  Vec3 n = up ? kAxisY : -kAxisY;
  // Textured like a plate tipped about x to face up or down: s along +x and,
  // seen from outside, t running away from the viewer's feet.
  float tAlongZ = up ? -0.5f : 0.5f;
  uint32_t centre = b.Vertex({0, y, 0}, n, 0.5f, 0.5f);
  uint32_t first = 0;
  for (int i = 0; i < circle.steps; ++i) {
    float sx = circle.Sin(i), cz = circle.Cos(i);
    uint32_t v = b.Vertex({radius * sx, y, radius * cz}, n, 0.5f + 0.5f * sx, 0.5f + tAlongZ * cz);
    if (i == 0) first = v;
  }
  for (int i = 0; i < circle.steps; ++i) {
    uint32_t v0 = first + static_cast<uint32_t>(i);
    uint32_t v1 = first + static_cast<uint32_t>((i + 1) % circle.steps);
    if (up)
      b.Triangle(centre, v0, v1);
    else
      b.Triangle(centre, v1, v0);
  }
}

struct ShapeTessellator {
  MeshBuilder& b;

  void operator()(const GroupShape&) {}
  void operator()(const MeshShape&) {}
  void operator()(const OceanShape&) {}  // drawn by its own routine

  void operator()(const BoxShape& box) {
    struct Face {
      BoxShape::Face bit;
      Vec3 normal, u, v;  // u x v = normal: texture s along u, t along v
    };
    static constexpr Face kFaces[] = {
        {BoxShape::Front, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
        {BoxShape::Back, {0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
        {BoxShape::Left, {-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {BoxShape::Right, {1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {BoxShape::Top, {0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
        {BoxShape::Bottom, {0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
    };
    Vec3 half = box.size * 0.5f;
    auto scaled = [&](Vec3 v) { return Vec3{v.x * half.x, v.y * half.y, v.z * half.z}; };
    for (const Face& f : kFaces) {
      if (!(box.faces & f.bit)) continue;
      Vec3 c = scaled(f.normal), u = scaled(f.u), v = scaled(f.v);
      uint32_t v0 = b.Vertex(c - u - v, f.normal, 0, 0);
      uint32_t v1 = b.Vertex(c + u - v, f.normal, 1, 0);
      uint32_t v2 = b.Vertex(c + u + v, f.normal, 1, 1);
      uint32_t v3 = b.Vertex(c - u + v, f.normal, 0, 1);
      b.Quad(v0, v1, v2, v3);
    }
  }

  void operator()(const PlateShape& plate) {
    float hx = plate.width / 2, hy = plate.height / 2;
    uint32_t v0 = b.Vertex({-hx, -hy, 0}, kAxisZ, 0, 0);
    uint32_t v1 = b.Vertex({hx, -hy, 0}, kAxisZ, 1, 0);
    uint32_t v2 = b.Vertex({hx, hy, 0}, kAxisZ, 1, 1);
    uint32_t v3 = b.Vertex({-hx, hy, 0}, kAxisZ, 0, 1);
    b.Quad(v0, v1, v2, v3);
  }

  void operator()(const CylinderShape& cyl) {
    Circle circle(std::max(cyl.slices, kMinRoundSegments));
    int stacks = std::max(cyl.stacks, 1);
    float h = std::max(cyl.height, 0.0f), half = h / 2;
    float rb = std::max(cyl.bottomRadius, 0.0f), rt = std::max(cyl.topRadius, 0.0f);
    if (cyl.parts & CylinderShape::Sides) {
      b.Grid(circle.steps, stacks, [&](int i, int j) {
        Vec3 out{circle.Sin(i), 0, circle.Cos(i)};
        float f = Fraction(j, stacks);
        float r = Lerp(rb, rt, f);
        // Tilted towards the narrow end by the slope of a cone.
        Vec3 n = SafeNormal(out * h + kAxisY * (rb - rt), out);
        return GridVertex{{r * out.x, h * f - half, r * out.z}, n, Fraction(i, circle.steps), f};
      });
    }
    if (cyl.parts & CylinderShape::Top) AddCap(b, circle, half, rt, true);
    if (cyl.parts & CylinderShape::Bottom) AddCap(b, circle, -half, rb, false);
  }

  void operator()(const TorusShape& torus) {
    Circle ring(std::max(torus.rings, kMinRoundSegments));
    Circle tube(std::max(torus.sides, kMinRoundSegments));
    float major = torus.majorRadius, minor = torus.minorRadius;
    b.Grid(ring.steps, tube.steps, [&](int i, int j) {
      Vec3 out{ring.Cos(i), ring.Sin(i), 0};
      // Analytic, so it stays a unit vector where the tube touches the axis.
      Vec3 n = out * tube.Cos(j) + kAxisZ * tube.Sin(j);
      return GridVertex{out * major + n * minor, n, Fraction(i, ring.steps),
                        Fraction(j, tube.steps)};
    });
  }

  void operator()(const SphereShape& sphere) {
    Circle circle(std::max(sphere.slices, kMinRoundSegments));
    float r = std::max(sphere.radius, 0.0f);
    float lo = std::clamp(std::min(sphere.bottomLatitude, sphere.topLatitude), -kPoleLatitude,
                          kPoleLatitude);
    float hi = std::clamp(std::max(sphere.bottomLatitude, sphere.topLatitude), -kPoleLatitude,
                          kPoleLatitude);
    // Exact at the poles so the fan triangles there collapse and are dropped.
    auto sinCos = [](float lat, float& s, float& c) {
      if (std::fabs(lat) == kPoleLatitude) {
        s = lat > 0 ? 1.0f : -1.0f;
        c = 0;
      } else {
        s = std::sin(lat * kDegToRad);
        c = std::cos(lat * kDegToRad);
      }
    };
    if (!(hi > lo)) return;  // no band, and caps would only cover each other
    // A band keeps the density of the whole sphere's stacks.
    float share = (hi - lo) / (2 * kPoleLatitude);
    int stacks = std::max(1, static_cast<int>(std::lround(std::max(sphere.stacks, 1) * share)));
    b.Grid(circle.steps, stacks, [&](int i, int j) {
      float lat = Lerp(lo, hi, Fraction(j, stacks));
      float sl, cl;
      sinCos(lat, sl, cl);
      Vec3 n{cl * circle.Sin(i), sl, cl * circle.Cos(i)};
      float ring = r * cl;  // computed as the caps compute their rim
      Vec3 p{ring * circle.Sin(i), r * sl, ring * circle.Cos(i)};
      return GridVertex{p, n, Fraction(i, circle.steps),
                        (lat + kPoleLatitude) / (2 * kPoleLatitude)};
    });
    float s, c;
    if (sphere.topCap && hi < kPoleLatitude) {
      sinCos(hi, s, c);
      AddCap(b, circle, r * s, r * c, true);
    }
    if (sphere.bottomCap && lo > -kPoleLatitude) {
      sinCos(lo, s, c);
      AddCap(b, circle, r * s, r * c, false);
    }
  }

  void operator()(const DiskShape& disk) {
    int slices = std::max(disk.slices, kMinRoundSegments), loops = std::max(disk.loops, 1);
    float inner = std::max(disk.innerRadius, 0.0f), outer = std::max(disk.outerRadius, inner);
    float start = disk.startAngle, sweep = std::clamp(disk.sweepAngle, -kFullTurn, kFullTurn);
    if (sweep < 0) {  // same sector, swept the usual way so the winding holds
      start += sweep;
      sweep = -sweep;
    }
    if (sweep == 0 || outer == 0) return;
    bool closed = sweep == kFullTurn;
    float texScale = 0.5f / outer;
    b.Grid(slices, loops, [&](int i, int k) {
      float a = (start + sweep * Fraction(closed ? i % slices : i, slices)) * kDegToRad;
      float rho = Lerp(inner, outer, Fraction(k, loops));
      Vec3 p{rho * std::sin(a), rho * std::cos(a), 0};
      return GridVertex{p, kAxisZ, 0.5f + p.x * texScale, 0.5f + p.y * texScale};
    });
  }

  void operator()(const PolygonShape& poly) {
    std::vector<Vec3> nodes;
    for (Vec3 p : poly.nodes)
      if (nodes.empty() || !(p == nodes.back())) nodes.push_back(p);
    while (nodes.size() > 1 && nodes.back() == nodes.front()) nodes.pop_back();
    if (nodes.size() < 3) return;
    // Newell's sum: the facing of the node order, robust to concave corners.
    Vec3 sum{};
    for (size_t i = 0; i < nodes.size(); ++i) sum += Cross(nodes[i], nodes[(i + 1) % nodes.size()]);
    if (!(LengthSquared(sum) > 0) || !IsFinite(sum)) return;
    Vec3 n = Normalize(sum);
    // Texture laid flat on the plane, spanning the polygon once.
    Vec3 u = SafeNormal(nodes[1] - nodes[0], Vec3{1, 0, 0});
    Vec3 v = Cross(n, u);
    float minS = Dot(nodes[0], u), maxS = minS, minT = Dot(nodes[0], v), maxT = minT;
    for (Vec3 p : nodes) {
      minS = std::min(minS, Dot(p, u));
      maxS = std::max(maxS, Dot(p, u));
      minT = std::min(minT, Dot(p, v));
      maxT = std::max(maxT, Dot(p, v));
    }
    auto tex = [](float x, float lo, float hi) { return hi > lo ? (x - lo) / (hi - lo) : 0.0f; };
    uint32_t count = static_cast<uint32_t>(nodes.size());
    for (bool back : {false, true}) {
      uint32_t base = 0;
      for (uint32_t i = 0; i < count; ++i) {
        Vec3 p = nodes[i];
        uint32_t idx =
            b.Vertex(p, back ? -n : n, tex(Dot(p, u), minS, maxS), tex(Dot(p, v), minT, maxT));
        if (i == 0) base = idx;
      }
      for (uint32_t i = 1; i + 1 < count; ++i) {
        if (back)
          b.Triangle(base, base + i + 1, base + i);
        else
          b.Triangle(base, base + i, base + i + 1);
      }
    }
  }

  void operator()(const LinesShape&) {}  // built directly, not triangles
};

}  // namespace

std::shared_ptr<const Mesh> Tessellate(const Shape& shape) {
  if (std::holds_alternative<GroupShape>(shape) || std::holds_alternative<OceanShape>(shape))
    return nullptr;
  if (const auto* m = std::get_if<MeshShape>(&shape)) return m->mesh;
  if (const auto* lines = std::get_if<LinesShape>(&shape)) {
    Mesh mesh;
    mesh.kind = Mesh::Kind::LineStrip;
    mesh.positions = lines->nodes;
    mesh.indices.resize(lines->nodes.size());
    for (size_t i = 0; i < mesh.indices.size(); ++i) mesh.indices[i] = static_cast<uint32_t>(i);
    return std::make_shared<const Mesh>(std::move(mesh));
  }
  MeshBuilder builder;
  std::visit(ShapeTessellator{builder}, shape);
  return builder.Finish();
}

}  // namespace kv
