// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The first banner: a painted poster of the game. A night island under the
// moon, a draughts desk with red and white men in the middle of a flick,
// torches, a maple, and the game's name.
#include <cmath>

#include "picture_cairo.h"
#include "picture_encode.h"
#include "picture_scene.h"
#include "pictures.h"

namespace kv::assets {

namespace {

// 3:2, like the 4.5 x 3 plate it is shown on.
constexpr int kBannerWidth = 768, kBannerHeight = 512;
constexpr uint64_t kBannerSeed = 74;
constexpr double kHorizon = 292;

// A camera looking level out to sea: world (X, Y, Z), Y up, Z away.
constexpr double kFocal = 390, kEyeHeight = 2.9, kCentreX = kBannerWidth / 2.0;
constexpr double kDeskNear = 7.0, kSquares = 8, kFrame = 0.5, kDeskThickness = 0.45;
constexpr double kManRadius = 0.36, kManHeight = 0.24;

struct Point {
  double x, y;
};
Point Project(double X, double Y, double Z) {
  return {kCentreX + kFocal * X / Z, kHorizon + kFocal * (kEyeHeight - Y) / Z};
}

void Quad(cairo_t* cr, Point a, Point b, Point c, Point d) {
  cairo_move_to(cr, a.x, a.y);
  cairo_line_to(cr, b.x, b.y);
  cairo_line_to(cr, c.x, c.y);
  cairo_line_to(cr, d.x, d.y);
  cairo_close_path(cr);
}

// Desk square (col, row), row 0 nearest the viewer.
void SquarePath(cairo_t* cr, double col, double row) {
  const double x0 = col - kSquares / 2, z0 = kDeskNear + row;
  Quad(cr, Project(x0, 0, z0), Project(x0 + 1, 0, z0), Project(x0 + 1, 0, z0 + 1),
       Project(x0, 0, z0 + 1));
}

void PaintIsland(cairo_t* cr) {
  // The grassy mound, brighter where the torches light it.
  cairo_move_to(cr, -20, kBannerHeight);
  cairo_line_to(cr, -20, kHorizon + 112);
  cairo_curve_to(cr, 120, kHorizon + 60, 250, kHorizon + 38, 384, kHorizon + 36);
  cairo_curve_to(cr, 520, kHorizon + 38, 660, kHorizon + 64, kBannerWidth + 20, kHorizon + 116);
  cairo_line_to(cr, kBannerWidth + 20, kBannerHeight);
  cairo_close_path(cr);
  PatternPtr grass(cairo_pattern_create_radial(384, 420, 20, 384, 420, 460));
  cairo_pattern_add_color_stop_rgb(grass.get(), 0, 0.20, 0.34, 0.14);
  cairo_pattern_add_color_stop_rgb(grass.get(), 0.6, 0.08, 0.18, 0.09);
  cairo_pattern_add_color_stop_rgb(grass.get(), 1, 0.03, 0.08, 0.05);
  cairo_set_source(cr, grass.get());
  cairo_fill(cr);
}

void PaintDesk(cairo_t* cr) {
  const double half = kSquares / 2 + kFrame;
  const double zn = kDeskNear - kFrame, zf = kDeskNear + kSquares + kFrame;
  // Shadow on the grass.
  SetSource(cr, {0, 0, 0}, 0.35);
  Quad(cr, Project(-half - 0.4, -kDeskThickness, zn - 0.3),
       Project(half + 0.4, -kDeskThickness, zn - 0.3), Project(half + 0.4, -kDeskThickness, zf),
       Project(-half - 0.4, -kDeskThickness, zf));
  cairo_fill(cr);
  // Front face and frame in dark polished wood.
  Quad(cr, Project(-half, 0, zn), Project(half, 0, zn), Project(half, -kDeskThickness, zn),
       Project(-half, -kDeskThickness, zn));
  SetSource(cr, Rgb255(70, 36, 20));
  cairo_fill(cr);
  Quad(cr, Project(-half, 0, zn), Project(half, 0, zn), Project(half, 0, zf),
       Project(-half, 0, zf));
  SetSource(cr, Rgb255(110, 58, 30));
  cairo_fill(cr);
  for (int row = 0; row < kSquares; ++row) {
    for (int col = 0; col < kSquares; ++col) {
      SquarePath(cr, col, row);
      const bool dark = (row + col) % 2 == 0;
      // Warm torchlight on the near half, cooler moonlight farther off.
      const double warm = 1 - row / (kSquares * 1.4);
      const Color light = Mix(Rgb255(200, 190, 170), Rgb255(238, 206, 152), warm);
      const Color darkSq = Mix(Rgb255(80, 50, 36), Rgb255(132, 70, 36), warm);
      SetSource(cr, dark ? darkSq : light);
      cairo_fill(cr);
    }
  }
  // Thin inlay line around the squares.
  cairo_set_line_width(cr, 1.2);
  SetSource(cr, Rgb255(230, 190, 110), 0.8);
  const double hs = kSquares / 2;
  Quad(cr, Project(-hs, 0, kDeskNear), Project(hs, 0, kDeskNear),
       Project(hs, 0, kDeskNear + kSquares), Project(-hs, 0, kDeskNear + kSquares));
  cairo_stroke(cr);
}

// Outline of a horizontal circle of radius r at (X, Y, Z), projected.
void EllipsePath(cairo_t* cr, double X, double Y, double Z, double r) {
  constexpr int kSteps = 48;
  for (int i = 0; i <= kSteps; ++i) {
    const double a = 2 * kPi * i / kSteps;
    const Point p = Project(X + r * std::cos(a), Y, Z + r * std::sin(a));
    if (i == 0)
      cairo_move_to(cr, p.x, p.y);
    else
      cairo_line_to(cr, p.x, p.y);
  }
  cairo_close_path(cr);
}

struct ManLook {
  Color top, side, ring;
};
const ManLook kWhiteMan = {Rgb255(246, 240, 226), Rgb255(170, 160, 146), Rgb255(205, 196, 180)};
const ManLook kRedMan = {Rgb255(214, 40, 34), Rgb255(120, 16, 16), Rgb255(170, 24, 22)};

// A man standing on the desk at (X, Z) (desk units, 0 = desk centre line).
void PaintMan(cairo_t* cr, double X, double Z, const ManLook& look, double lift = 0) {
  const double y0 = lift, y1 = lift + kManHeight;
  // Shadow.
  if (lift == 0) {
    EllipsePath(cr, X + 0.08, 0, Z + 0.1, kManRadius * 1.05);
    SetSource(cr, {0, 0, 0}, 0.35);
    cairo_fill(cr);
  }
  // Side: the band between the two rims' left and right extremes, filled
  // with a horizontal gradient for roundness.
  const Point l0 = Project(X - kManRadius, y0, Z), r0 = Project(X + kManRadius, y0, Z);
  const Point l1 = Project(X - kManRadius, y1, Z), r1 = Project(X + kManRadius, y1, Z);
  PatternPtr side(cairo_pattern_create_linear(l0.x, 0, r0.x, 0));
  cairo_pattern_add_color_stop_rgb(side.get(), 0, look.side.r * 0.6, look.side.g * 0.6,
                                   look.side.b * 0.6);
  cairo_pattern_add_color_stop_rgb(side.get(), 0.45, look.side.r * 1.2, look.side.g * 1.2,
                                   look.side.b * 1.2);
  cairo_pattern_add_color_stop_rgb(side.get(), 1, look.side.r * 0.5, look.side.g * 0.5,
                                   look.side.b * 0.5);
  EllipsePath(cr, X, y0, Z, kManRadius);
  cairo_set_source(cr, side.get());
  cairo_fill(cr);
  Quad(cr, l0, r0, r1, l1);
  cairo_set_source(cr, side.get());
  cairo_fill(cr);
  // Top with a highlight and a ring groove.
  EllipsePath(cr, X, y1, Z, kManRadius);
  SetSource(cr, look.top);
  cairo_fill(cr);
  cairo_set_line_width(cr, 1.1);
  EllipsePath(cr, X, y1, Z, kManRadius * 0.62);
  SetSource(cr, look.ring);
  cairo_stroke(cr);
  EllipsePath(cr, X - 0.08, y1, Z - 0.06, kManRadius * 0.3);
  SetSource(cr, {1, 1, 1}, 0.35);
  cairo_fill(cr);
}

// The struck red man flying off the far edge, tipped over, with speed lines.
void PaintFlyingMan(cairo_t* cr) {
  const Point p = Project(2.4, 1.9, kDeskNear + kSquares + 0.2);
  const double r = 1.3 * kFocal * kManRadius / (kDeskNear + kSquares);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int k = 0; k < 4; ++k) {
    cairo_set_line_width(cr, 1.6);
    SetSource(cr, {1, 0.9, 0.8}, 0.5 - 0.1 * k);
    cairo_move_to(cr, p.x - r * (1.6 + 0.4 * k), p.y + r * (0.9 + 0.5 * k));
    cairo_line_to(cr, p.x - r * (3.6 + 0.8 * k), p.y + r * (2.2 + 0.7 * k));
    cairo_stroke(cr);
  }
  cairo_save(cr);
  cairo_translate(cr, p.x, p.y);
  cairo_rotate(cr, -0.7);
  const double t = r * 0.55;  // thickness
  cairo_save(cr);
  cairo_scale(cr, r, r * 0.5);
  cairo_arc(cr, 0, t / (r * 0.5), 1, 0, 2 * kPi);
  cairo_restore(cr);
  SetSource(cr, kRedMan.side);
  cairo_fill(cr);
  cairo_rectangle(cr, -r, 0, 2 * r, t);
  cairo_fill(cr);
  cairo_save(cr);
  cairo_scale(cr, r, r * 0.5);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
  SetSource(cr, kRedMan.top);
  cairo_fill(cr);
  cairo_restore(cr);
}

// The white man just flicked, sliding up the desk with streaks behind it.
void PaintMovingMan(cairo_t* cr, double X, double Z) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int k = -2; k <= 2; ++k) {
    const Point a = Project(X + k * 0.12, 0.12, Z - 0.5), b = Project(X + k * 0.1, 0.12, Z - 2.2);
    cairo_set_line_width(cr, 2.0);
    SetSource(cr, {1, 1, 0.95}, 0.45 - 0.08 * std::abs(k));
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
    cairo_stroke(cr);
  }
  PaintMan(cr, X, Z, kWhiteMan);
}

void PaintMen(cairo_t* cr) {
  const double farRow = kDeskNear + kSquares - 0.5, nearRow = kDeskNear + 0.5;
  // Back to front, so nearer men cover farther ones.
  for (int col = 0; col < kSquares; ++col) {
    if (col == 6) continue;  // the one flying off
    PaintMan(cr, col - kSquares / 2 + 0.5, farRow, kRedMan);
  }
  PaintFlyingMan(cr);
  PaintMovingMan(cr, 1.5 + 0.5, kDeskNear + 4.2);
  for (int col = 0; col < kSquares; ++col) {
    if (col == 5) continue;  // the one on its way
    PaintMan(cr, col - kSquares / 2 + 0.5, nearRow, kWhiteMan);
  }
}

Image PaintBanner(const char* subtitle) {
  Canvas canvas(kBannerWidth, kBannerHeight);
  cairo_t* cr = canvas.cr();
  PaintNightSky(cr, kBannerWidth, kHorizon, Rgb255(6, 10, 32), Rgb255(58, 48, 100), 320,
                kBannerSeed);
  PaintMoon(cr, 686, 80, 48);
  PaintSea(cr, kBannerWidth, kBannerHeight, kHorizon, 686, Rgb255(230, 230, 200), kBannerSeed + 1);
  PaintIsland(cr);
  PaintMapleTree(cr, 96, kHorizon + 96, 240, kBannerSeed + 2);
  PaintTorch(cr, 150, 420, 120);
  PaintTorch(cr, 640, 412, 120);
  PaintDesk(cr);
  PaintMen(cr);

  FontFacePtr titleFace = LoadFace(kSerifBold);
  FontFacePtr lineFace = LoadFace(kSansBold);
  const TitleStyle title = {
      Rgb255(255, 240, 170), Rgb255(230, 140, 30), Rgb255(60, 20, 10), 7, Rgb255(255, 190, 80), 26};
  PaintTitle(cr, titleFace.get(), 88, "Kolvesh3D", 330, 124, title);
  const TitleStyle line = {Rgb255(255, 255, 255), Rgb255(200, 220, 255),
                           Rgb255(20, 24, 60),    5,
                           Rgb255(120, 160, 255), 14};
  PaintTitle(cr, lineFace.get(), 40, subtitle, 350, 186, line);
  Image img = canvas.ToRgb();
  FinishPoster(img, kBannerSeed);
  return img;
}

}  // namespace

std::vector<uint8_t> MakeBanner074Jpg() { return EncodeJpeg(PaintBanner("Щелчковые шашки")); }
std::vector<uint8_t> MakeBanner074EnJpg() { return EncodeJpeg(PaintBanner("Flicking draughts")); }

}  // namespace kv::assets
