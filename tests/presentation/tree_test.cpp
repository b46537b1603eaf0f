// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "presentation/tree.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "util/random.h"

namespace kv {
namespace {

// Builds trees and checks the meshes, then runs a TreeMorph over the parameters those meshes are
// built from. The mesh tests ask for valid geometry, the same tree from the same parameters, and
// leaves that sit on the branches. The morph tests call StartTreeMorph first, which picks rates
// and a duration, and then feed frame times to AdvanceTreeMorph, which changes the parameters in
// place until morphing turns false. Random is seeded throughout, so a failure repeats. The ASSERTs
// in this helper leave only the helper, so a caller still goes on to its next mesh.
void ExpectWellFormed(const Mesh& m) {
  ASSERT_EQ(m.normals.size(), m.positions.size());
  ASSERT_EQ(m.texCoords.size(), 2 * m.positions.size());
  ASSERT_EQ(m.indices.size() % 3, 0u);
  // Checked before the winding loop, which uses these indices to read positions and normals.
  for (uint32_t i : m.indices) ASSERT_LT(i, m.positions.size());
  for (size_t i = 0; i < m.positions.size(); ++i) {
    ASSERT_TRUE(IsFinite(m.positions[i]));
    ASSERT_NEAR(Length(m.normals[i]), 1.0f, 1e-4f) << i;
  }
  // Winding agrees with the normals, so culling and lighting pick the same side.
  for (size_t f = 0; f < m.indices.size(); f += 3) {
    Vec3 a = m.positions[m.indices[f]], b = m.positions[m.indices[f + 1]];
    Vec3 c = m.positions[m.indices[f + 2]];
    Vec3 face = Cross(b - a, c - a);
    if (LengthSquared(face) < 1e-14f) continue;  // a zero-radius tube is a line
    ASSERT_GT(Dot(face, m.normals[m.indices[f]]), 0) << f / 3;
  }
}

// Fields not set here, such as the seed and the leaf size, keep their defaults.
TreeParams Shape(float twist, float angle, float bias, float radius) {
  TreeParams p;
  p.twist = twist;
  p.angle = angle;
  p.angleBias = bias;
  p.radius = radius;
  return p;
}

TEST(TreeTest, BuildsWellFormedDeterministicMeshesOverTheMorphRange) {
  // The defaults, then the low and the high ends of the angle, bias and radius ranges that the
  // morph test below expects of its targets.
  const TreeParams shapes[] = {TreeParams{}, Shape(60, 0.3f, 0.5f, 0.01f),
                               Shape(120, 0.7f, 1.0f, 0.25f)};
  for (const TreeParams& p : shapes) {
    SCOPED_TRACE(p.twist);
    TreeMeshes a = BuildTree(p);
    ExpectWellFormed(a.branches);
    ExpectWellFormed(a.leaves);
    ExpectWellFormed(a.leavesBack);
    EXPECT_GT(a.leaves.TriangleCount(), 200u);
    // Leaves count twice, for the front mesh and the back one.
    EXPECT_LT(a.branches.TriangleCount() + 2 * a.leaves.TriangleCount(), 60000u);
    // A second build must match the first exactly, with no tolerance, so nothing outside the
    // parameters may influence the tree.
    TreeMeshes b = BuildTree(p);
    EXPECT_EQ(a.branches.positions, b.branches.positions);
    EXPECT_EQ(a.leaves.positions, b.leaves.positions);
    EXPECT_EQ(a.branches.indices, b.branches.indices);
  }
  TreeParams other;
  other.seed = 7;
  EXPECT_NE(BuildTree(other).branches.positions, BuildTree(TreeParams{}).branches.positions);
}

TEST(TreeTest, LeavesHangAtThinBranchEndsAndFaceBothWays) {
  TreeParams p;
  TreeMeshes t = BuildTree(p);
  const Mesh& leaves = t.leaves;
  ASSERT_EQ(leaves.positions.size() % 4, 0u);
  for (size_t q = 0; q < leaves.positions.size(); q += 4) {
    // The stem is the middle of the quad's bottom edge.
    Vec3 stem = (leaves.positions[q] + leaves.positions[q + 1]) * 0.5f;
    float nearest = std::numeric_limits<float>::max();
    // Searches every branch vertex for the closest one, so a leaf floating free of the branches
    // fails.
    for (Vec3 v : t.branches.positions) nearest = std::min(nearest, Distance(stem, v));
    ASSERT_LE(nearest, p.leafThreshold) << q / 4;
    EXPECT_GT(stem.y, 0.25f) << "leaves belong in the crown";
    EXPECT_NEAR(Distance(leaves.positions[q], leaves.positions[q + 3]), p.leafSize, 1e-4f);
    EXPECT_NEAR(Dot(leaves.normals[q], t.leavesBack.normals[q]), -1.0f, 1e-5f);
  }
}

TEST(TreeMorphTest, TargetsFollowTheRangesAndTwistMovesFarEnough) {
  // 45 lies below the target range, so a target of 66 or more is at least 21 away. 90 lies inside
  // it, so targets between 85 and 95 have to be ruled out.
  for (float current : {45.0f, 90.0f}) {
    for (uint64_t seed = 0; seed < 300; ++seed) {
      Random random(seed);
      TreeParams p;
      p.twist = current;
      TreeMorph m;
      m.StartTreeMorph(p, random);
      ASSERT_TRUE(m.morphing);
      // Rates are constant through the change, so start plus rate times duration gives the target.
      // The lower bounds allow a little for float rounding.
      float twist = p.twist + m.rates.twist * m.morphDuration;
      ASSERT_GE(twist, 66.0f - 1e-3f) << seed;
      ASSERT_LT(twist, 120.0f);
      ASSERT_GE(std::fabs(twist - current), 5.0f - 1e-3f) << seed;
      float angle = p.angle + m.rates.angle * m.morphDuration;
      float bias = p.angleBias + m.rates.angleBias * m.morphDuration;
      float radius = p.radius + m.rates.radius * m.morphDuration;
      ASSERT_TRUE(angle >= 0.3f - 1e-5f && angle < 0.7f) << angle;
      ASSERT_TRUE(bias >= 0.5f - 1e-5f && bias < 1.0f) << bias;
      ASSERT_TRUE(radius >= 0.01f - 1e-5f && radius < 0.25f) << radius;
    }
  }
}

TEST(TreeMorphTest, OverlongFrameEndsTheChangeWithoutAStep) {
  Random random(3);
  TreeParams p;
  TreeMorph m;
  m.StartTreeMorph(p, random);
  TreeParams before = p;
  // Five seconds outlast the whole change: it ends here, and false tells the caller that no
  // parameter moved.
  EXPECT_FALSE(m.AdvanceTreeMorph(p, 5.0));
  EXPECT_FALSE(m.morphing);
  EXPECT_EQ(p.twist, before.twist);
  EXPECT_EQ(p.radius, before.radius);
  EXPECT_FALSE(m.AdvanceTreeMorph(p, 1.0 / 60)) << "idle handler leaves the tree alone";
  EXPECT_EQ(p.angle, before.angle);
}

TEST(TreeMorphTest, FramesCarryTheParametersToTheTargets) {
  Random random(11);
  TreeParams p;
  TreeMorph m;
  m.StartTreeMorph(p, random);
  const TreeMorph::Rates r = m.rates;
  const float d = m.morphDuration;
  const float twist = p.twist + r.twist * d, angle = p.angle + r.angle * d;
  const float bias = p.angleBias + r.angleBias * d, radius = p.radius + r.radius * d;
  const double dt = 1.0 / 60;
  int changed = 0;
  for (int frame = 0; frame < 300 && m.morphing; ++frame) changed += m.AdvanceTreeMorph(p, dt);
  EXPECT_FALSE(m.morphing);
  // Each call that moves the parameters returns true and adds one; 239 steps of 1/60 s come to
  // just under four seconds.
  EXPECT_GE(changed, 239);
  // The frame that runs past the end makes no step, so a parameter may stop up to one frame short
  // of its target: at a twist rate of 6 per second that allows 6 * 1.01 / 60 = 0.101.
  const float slack = 1.01f * dt;
  EXPECT_NEAR(p.twist, twist, std::fabs(r.twist) * slack + 1e-3f);
  EXPECT_NEAR(p.angle, angle, std::fabs(r.angle) * slack + 1e-5f);
  EXPECT_NEAR(p.angleBias, bias, std::fabs(r.angleBias) * slack + 1e-5f);
  EXPECT_NEAR(p.radius, radius, std::fabs(r.radius) * slack + 1e-5f);
}

}  // namespace
}  // namespace kv
