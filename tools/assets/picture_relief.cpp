// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "picture_relief.h"

#include <algorithm>
#include <cmath>

namespace kv::assets {

// Derives unit normals and light terms from stored heights: Lambert calls Normal, which samples
// neighbours through Wrapped, so edge pixels match the opposite side.
void HeightField::Normal(int x, int y, double relief, double& nx, double& ny, double& nz) const {
  const double dx = (Wrapped(x + 1, y) - Wrapped(x - 1, y)) * 0.5 * relief;
  const double dy = (Wrapped(x, y + 1) - Wrapped(x, y - 1)) * 0.5 * relief;
  // The 1 keeps len at least 1, so flat ground gives (0, 0, 1).
  const double len = std::sqrt(dx * dx + dy * dy + 1);
  nx = -dx / len;
  ny = -dy / len;
  nz = 1 / len;
}

double HeightField::Lambert(int x, int y, double relief, double lx, double ly, double lz) const {
  double nx, ny, nz;
  Normal(x, y, relief, nx, ny, nz);
  return std::max(0.0, nx * lx + ny * ly + nz * lz);
}

}  // namespace kv::assets
