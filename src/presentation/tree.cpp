// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "presentation/tree.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "util/random.h"

namespace kv {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kMaxDepth = 12;  // 2^12 segments keeps a rebuild within a frame
constexpr int kMinFacets = 3;
constexpr int kMaxFacets = 32;
constexpr float kTrunkLength = 0.25f;  // trunk segment per unit size; the crown sums to ~1
constexpr float kMaxShare = 0.9f;      // the side child never vanishes entirely
constexpr float kTipTaper = 0.5f;      // end radius of a twig relative to its start
constexpr float kBarkRepeat = 4;       // bark pictures per unit of branch length
constexpr float kUpwardPull = 0.15f;   // keeps the crown from drooping below its trunk

// Morph target ranges (low, high) and the twist draw's constraints.
constexpr float kTwistLow = 60, kTwistHigh = 120;
constexpr float kAngleLow = 0.3f, kAngleHigh = 0.7f;
constexpr float kBiasLow = 0.5f, kBiasHigh = 1.0f;
constexpr float kRadiusLow = 0.01f, kRadiusHigh = 0.25f;
constexpr float kMinTwistChange = 5;
constexpr double kMinTwistDraw = 0.1;
// A real generator meets the twist constraints within a few draws; the cap
// only guards against a degenerate one hanging the frame.
constexpr int kMaxTwistDraws = 10000;

// Small self-contained generator (splitmix64) so the shape never depends on
// the game's random sequence.
class TreeRng {
 public:
  explicit TreeRng(unsigned seed) : state_(seed) {}
  // Uniform in [-1, 1).
  float Signed() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<float>(z >> 40) / static_cast<float>(1ull << 23) - 1.0f;
  }

 private:
  uint64_t state_;
};

Vec3 AnyPerpendicular(Vec3 d) {
  Vec3 a = std::fabs(d.x) < 0.9f ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
  return Normalize(Cross(d, a));
}

struct Builder {
  const TreeParams& p;
  TreeMeshes& out;
  TreeRng rng;
  int depth;
  int facets;
  float share;

  // A tapered tube from a (radius ra, bark v = va) to b (radius rb).
  void Tube(Vec3 a, Vec3 b, Vec3 dir, Vec3 side, float ra, float rb, float va, float vb) {
    Mesh& m = out.branches;
    Vec3 other = Cross(dir, side);
    auto base = static_cast<uint32_t>(m.positions.size());
    for (int i = 0; i <= facets; ++i) {
      float t = 2 * kPi * static_cast<float>(i) / static_cast<float>(facets);
      Vec3 n = side * std::cos(t) + other * std::sin(t);
      float u = static_cast<float>(i) / static_cast<float>(facets);
      m.positions.push_back(a + n * ra);
      m.positions.push_back(b + n * rb);
      m.normals.push_back(n);
      m.normals.push_back(n);
      m.texCoords.insert(m.texCoords.end(), {u, va, u, vb});
    }
    for (int i = 0; i < facets; ++i) {
      uint32_t a0 = base + 2 * i, b0 = a0 + 1, a1 = a0 + 2, b1 = a0 + 3;
      // Counter-clockwise seen from outside: angle grows from side towards other.
      m.indices.insert(m.indices.end(), {a0, a1, b1, a0, b1, b0});
    }
  }

  // A leaf hanging from the twig end at tip, its blade leaning along dir.
  void Leaf(Vec3 tip, Vec3 dir, Vec3 side, float roll) {
    Vec3 right = RotateAbout(side, dir, roll * kPi);
    Vec3 up = Normalize(dir + Vec3{0, kUpwardPull, 0});
    right = Normalize(right - up * Dot(right, up));
    if (LengthSquared(right) == 0) right = AnyPerpendicular(up);
    Vec3 normal = Normalize(Cross(right, up));
    float h = p.leafSize, w = p.leafSize * 0.5f;
    Vec3 corners[4] = {tip - right * w, tip + right * w, tip + right * w + up * h,
                       tip - right * w + up * h};
    constexpr float kUv[8] = {0, 0, 1, 0, 1, 1, 0, 1};
    auto add = [&](Mesh& m, Vec3 n, bool flip) {
      auto base = static_cast<uint32_t>(m.positions.size());
      for (int i = 0; i < 4; ++i) {
        m.positions.push_back(corners[i]);
        m.normals.push_back(n);
        m.texCoords.insert(m.texCoords.end(), {kUv[2 * i], kUv[2 * i + 1]});
      }
      if (flip)
        m.indices.insert(m.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
      else
        m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    };
    add(out.leaves, normal, false);
    add(out.leavesBack, -normal, true);
  }

  // One branch of the given level starting at a, then its two children.
  void Branch(int level, Vec3 a, Vec3 dir, Vec3 side, float len, float r, float v) {
    // Fixed number of draws per branch, whatever the shape, so that the
    // numbers each branch gets do not shift while the parameters change.
    float lenNoise[2] = {rng.Signed(), rng.Signed()};
    float angNoise[2] = {rng.Signed(), rng.Signed()};
    float twistNoise = rng.Signed();
    float roll = rng.Signed();

    bool last = level + 1 >= depth;
    float rMain = r * std::sqrt(share), rSide = r * std::sqrt(1 - share);
    float rEnd = last ? r * kTipTaper : rMain;
    Vec3 b = a + dir * len;
    float vb = v + len * kBarkRepeat;
    Tube(a, b, dir, side, r, rEnd, v, vb);
    // Leaves only in the crown: a thin trunk must not sprout them at the ground.
    if (last || (rEnd < p.leafThreshold && 2 * level >= depth)) Leaf(b, dir, side, roll);
    if (last) return;

    // Turn the split plane about the branch, then fork within it.
    float twist = (p.twist + 0.25f * p.noise * twistNoise * p.twist) * kPi / 180;
    Vec3 splitSide = RotateAbout(side, dir, twist);
    Vec3 axis = Cross(dir, splitSide);
    float spread = p.angle * kPi / 2;
    const float shares[2] = {share, 1 - share};
    const float radii[2] = {rMain, rSide};
    const float signs[2] = {1, -1};
    for (int c = 0; c < 2; ++c) {
      // The thinner child bends further; a fork of equal children splits evenly.
      float bend = spread * (1 - shares[c]) * (1 + 0.5f * p.noise * angNoise[c]);
      Vec3 d = RotateAbout(dir, axis, signs[c] * bend);
      d = Normalize(d + Vec3{0, kUpwardPull * (1 - d.y) * 0.5f, 0});
      Vec3 s = splitSide - d * Dot(splitSide, d);
      s = LengthSquared(s) > 1e-12f ? Normalize(s) : AnyPerpendicular(d);
      // Lengths follow the square root of the radius ratio (pipe-like scaling).
      float l = len * std::pow(shares[c], 0.25f) * (1 + 0.3f * p.noise * lenNoise[c]);
      Branch(level + 1, b, d, s, l, radii[c], vb);
    }
  }
};

size_t SegmentCount(int depth) { return (size_t{1} << depth) - 1; }

}  // namespace

TreeMeshes BuildTree(const TreeParams& p) {
  TreeMeshes out;
  int depth = std::clamp(p.depth, 1, kMaxDepth);
  int facets = std::clamp(p.facets, kMinFacets, kMaxFacets);
  float share = std::clamp(std::isfinite(p.angleBias) ? p.angleBias : 0.5f, 0.5f, kMaxShare);
  size_t segments = SegmentCount(depth);
  out.branches.positions.reserve(segments * 2 * (facets + 1));
  out.branches.normals.reserve(segments * 2 * (facets + 1));
  out.branches.texCoords.reserve(segments * 4 * (facets + 1));
  out.branches.indices.reserve(segments * 6 * facets);

  Builder b{p, out, TreeRng(p.seed), depth, facets, share};
  float radius = std::max(0.0f, p.radius);
  b.Branch(0, {0, 0, 0}, {0, 1, 0}, {1, 0, 0}, kTrunkLength * p.size, radius, 0);
  return out;
}

void TreeMorph::StartTreeMorph(const TreeParams& p, Random& random) {
  morphTime = 0;
  morphing = true;
  auto target = [&](float low, float high, double r) {
    return low + (high - low) * static_cast<float>(r);
  };
  double r = random.Float();
  for (int i = 1; i < kMaxTwistDraws; ++i) {
    if (std::fabs(target(kTwistLow, kTwistHigh, r) - p.twist) >= kMinTwistChange &&
        r >= kMinTwistDraw)
      break;
    r = random.Float();
  }
  rates.twist = (target(kTwistLow, kTwistHigh, r) - p.twist) / morphDuration;
  rates.angle = (target(kAngleLow, kAngleHigh, random.Float()) - p.angle) / morphDuration;
  rates.angleBias = (target(kBiasLow, kBiasHigh, random.Float()) - p.angleBias) / morphDuration;
  rates.radius = (target(kRadiusLow, kRadiusHigh, random.Float()) - p.radius) / morphDuration;
}

bool TreeMorph::AdvanceTreeMorph(TreeParams& p, double dt) {
  if (!morphing) return false;
  morphTime += static_cast<float>(dt);
  if (morphTime > morphDuration) {
    morphing = false;
    return false;
  }
  auto step = static_cast<float>(dt);
  p.twist += step * rates.twist;
  p.angle += step * rates.angle;
  p.angleBias += step * rates.angleBias;
  p.radius += step * rates.radius;
  return true;
}

}  // namespace kv
