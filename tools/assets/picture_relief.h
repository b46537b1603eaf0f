// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// Height fields for the tiling textures: shading by a light direction with
// neighbours taken across the edges, so a tiling height field gives a tiling
// picture.
#include <vector>

namespace kv::assets {

class HeightField {
 public:
  HeightField(int width, int height) : width_(width), height_(height), h_(width * height) {}
  int width() const { return width_; }
  int height() const { return height_; }
  double& at(int x, int y) { return h_[y * width_ + x]; }
  double at(int x, int y) const { return h_[y * width_ + x]; }
  // Sample with wrap-around at the edges.
  double Wrapped(int x, int y) const {
    x %= width_;
    y %= height_;
    return at(x < 0 ? x + width_ : x, y < 0 ? y + height_ : y);
  }
  // Lambert term of the surface normal (from central differences scaled by
  // `relief`) against the unit light direction (lx, ly, lz), z towards the
  // viewer; in [0, 1].
  double Lambert(int x, int y, double relief, double lx, double ly, double lz) const;
  // The normal itself, unit length.
  void Normal(int x, int y, double relief, double& nx, double& ny, double& nz) const;

 private:
  int width_, height_;
  std::vector<double> h_;
};

}  // namespace kv::assets
