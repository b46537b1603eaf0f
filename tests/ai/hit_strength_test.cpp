// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "ai/hit_strength.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(HitStrength, TermsAndTotals) {
  struct Case {
    float distance, edge;
    int svoi2, chuj2;
    float edgeTerm, crowd, total;
  };
  const Case cases[] = {
      {11, 10, 0, 0, 0.0545455f, 0, 0.2595f},  // the worked example
      {11, 3, 0, 1, -0.048f, 0, 0.157f},       // one man behind, 1..5 band
      {11, 3, 0, 0, -0.036f, 0, 0.169f},
      {11, 1, 0, 0, -0.072f, 0, 0.133f},           // exactly 1: the 1..5 band
      {11, 0.5f, 0, 0, -0.054f, 0, 0.151f},        // below 1 is milder
      {11, 5, 0, 0, 0.0272727f, 0, 0.2322727f},    // exactly 5: the far band
      {11, 10, 1, 1, 0.0545455f, 0.04f, 0.2995f},  // both sides count in the crowd
      {11, 10, 0, 4, 0.0545455f, 0.15f, 0.4095f},
      {11, 10, 2, 4, 0.0545455f, 0.3f, 0.5595f},
      {11, 10, 0, 9, 0.0545455f, 0, 0.2595f},  // nine: nothing
  };
  for (const Case& c : cases) {
    CandidateHit h;
    h.distance = c.distance;
    h.edgeDistance = c.edge;
    h.ownBehind = c.svoi2;
    h.opposingBehind = c.chuj2;
    StrengthTerms t = ComputeStrength(h);
    EXPECT_NEAR(t.edge, c.edgeTerm, 1e-5) << c.edge;
    EXPECT_NEAR(t.crowd, c.crowd, 1e-6) << c.chuj2;
    EXPECT_NEAR(t.total, c.total, 1e-4) << c.edge << " " << c.chuj2;
    EXPECT_NEAR(t.strength, std::clamp(c.total, 0.1f, 1.0f) * 170, 1e-2);
  }
  CandidateHit weak;
  weak.edgeDistance = 0;
  EXPECT_NEAR(ComputeStrength(weak).strength, 17, 1e-3);  // the floor of the clamp
}

TEST(HitStrength, Handicap) {
  struct Case {
    int lost, line, series, menLeft;
    bool handicapped;
  };
  const Case cases[] = {
      {0, 1, 8, 5, true},  {0, 1, 7, 5, false},   {0, 1, 0, 1, true},
      {99, 4, 9, 3, true}, {100, 1, 9, 1, false}, {0, 5, 9, 1, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsHandicapped(c.lost, c.line, c.series, c.menLeft), c.handicapped)
        << c.lost << " " << c.line << " " << c.series << " " << c.menLeft;
}

}  // namespace
}  // namespace kv
