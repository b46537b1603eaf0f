// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// The island's procedural maple: a recursive branching tree built into meshes,
// and the timed change of its shape that the tree button starts.
#include "util/mesh.h"

namespace kv {

class Random;

struct TreeParams {
  int depth = 8;   // branching levels; the trunk is level 0
  int facets = 6;  // sides of each branch tube
  float size = 1;  // overall scale of the branch lengths
  float noise = 0.5f;
  float angle = 0.4f;      // split angle, as a fraction of a right angle
  float angleBias = 0.6f;  // share of the main child (0.5 = even fork, 1 = straight leader)
  float twist = 45;        // degrees the split plane turns about the branch per level
  float radius = 0.08f;    // trunk radius at the ground
  float leafSize = 0.2f;
  float leafThreshold = 0.02f;  // branches thinner than this at their end carry a leaf
  unsigned seed = 0;
};

// Vertices are in the tree's own units: the trunk stands at the origin and
// grows along +y; the crown is about one unit tall for size 1.
struct TreeMeshes {
  Mesh branches;    // bark: u around each branch, v along it
  Mesh leaves;      // leaf fronts: one quad per leaf, the whole picture (u, v in 0..1)
  Mesh leavesBack;  // the same quads turned round, for the back material
};

// Same parameters give the same meshes: the tree has its own generator seeded
// by p.seed and draws the same numbers for any shape, so a gradual change of
// the parameters moves the branches gradually.
TreeMeshes BuildTree(const TreeParams& p);

// The change of shape: twist, angle, angle bias and radius move at constant
// rates to new random targets over morphDuration seconds.
class TreeMorph {
 public:
  struct Rates {
    float twist = 0, angle = 0, angleBias = 0, radius = 0;  // change per second
  };

  bool morphing = false;
  float morphTime = 0;
  float morphDuration = 4;
  Rates rates;

  // Draws the targets from random and starts the change from p's values.
  void StartTreeMorph(const TreeParams& p, Random& random);
  // One frame: true when p changed, so the caller rebuilds the meshes.
  bool AdvanceTreeMorph(TreeParams& p, double dt);
};

}  // namespace kv
