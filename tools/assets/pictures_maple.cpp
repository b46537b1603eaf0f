// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// A twig of maple leaves (five-lobed, toothed, veined; green turning to
// autumn colours) on a transparent background, for the tree's leaf quads.
#include <cmath>

#include "picture_cairo.h"
#include "picture_encode.h"
#include "picture_maple.h"
#include "picture_noise.h"
#include "pictures.h"

namespace kv::assets {

namespace {

constexpr int kMapleSize = 256;
constexpr uint32_t kMapleSeed = 11;
constexpr int kOutlinePoints = 900;
// Pixels the game keeps: it discards alpha below one half.
constexpr int kOpaqueAlpha = 128;

// One lobe of the leaf, in leaf units (the main lobe is about 1 long), at an
// angle from the leaf's axis.
struct Lobe {
  double angle, length, width;
};
constexpr Lobe kLobes[] = {
    {0.0, 0.72, 0.50},  {0.95, 0.62, 0.48},  {-0.95, 0.62, 0.48},
    {1.95, 0.30, 0.40}, {-1.95, 0.30, 0.40},
};
constexpr double kPalm = 0.28;  // radius of the leaf's solid middle
constexpr int kTeeth = 44;      // teeth around the whole rim

// a - b folded into [-pi, pi).
double AngleDiff(double a, double b) { return std::fmod(a - b + 3 * kPi, 2 * kPi) - kPi; }

// Radius of the leaf's rim at polar angle t (0 = along the leaf's axis).
double RimRadius(double t) {
  double r = kPalm;
  for (const Lobe& l : kLobes) {
    const double d = std::abs(AngleDiff(t, l.angle));
    // Falling off linearly with the angle gives a pointed tip; two narrow
    // cusps half-way down give the lobe its side points.
    r += l.length * std::max(0.0, 1 - d / l.width);
    r += 0.16 * l.length * std::max(0.0, 1 - std::abs(d - 0.5 * l.width) / 0.09);
  }
  // The notch where the stalk joins.
  r *= 1 - 0.55 * std::exp(-std::pow(AngleDiff(t, kPi) / 0.35, 2));
  // Fine teeth along the rim.
  const double tooth = std::fmod(t / (2 * kPi) * kTeeth + 8, 1.0);
  return r * (1 + 0.05 * (tooth - 0.5));
}

struct LeafColors {
  Color middle, rim, vein;
};
const LeafColors kPalette[] = {
    {Rgb255(115, 158, 46), Rgb255(51, 107, 26), Rgb255(158, 189, 92)},    // summer green
    {Rgb255(219, 189, 51), Rgb255(133, 158, 41), Rgb255(240, 219, 117)},  // green to yellow
    {Rgb255(242, 158, 31), Rgb255(204, 61, 20), Rgb255(250, 204, 102)},   // orange
    {Rgb255(219, 51, 26), Rgb255(140, 15, 15), Rgb255(245, 128, 77)},     // red
    {Rgb255(224, 190, 40), Rgb255(200, 120, 24), Rgb255(250, 230, 128)},  // yellow
};

struct Leaf {
  double x, y, size, angle;  // base of the blade in pixels, size in pixels, axis angle
  int palette;
};
// Leaves fan out from the top of a twig so that they fill most of the quad;
// drawn back to front.
constexpr Leaf kLeaves[] = {
    {84, 198, 50, -2.15, 0}, {174, 200, 50, 2.2, 3},  {70, 138, 66, -1.0, 1},
    {186, 140, 66, 1.05, 2}, {128, 118, 84, 0.05, 4},
};
constexpr double kTwigX = 128, kTwigY = 254, kNodeX = 128, kNodeY = 196;

}  // namespace

void AddMapleLeafPath(cairo_t* cr) {
  for (int i = 0; i < kOutlinePoints; ++i) {
    const double t = 2 * kPi * i / kOutlinePoints;
    const double r = RimRadius(t);
    // Angle 0 points up the leaf (-y).
    const double x = r * std::sin(t), y = -r * std::cos(t);
    if (i == 0)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
}

namespace {

void DrawVeins(cairo_t* cr, const LeafColors& colors, double unit) {
  SetSource(cr, colors.vein, 0.6);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (const Lobe& l : kLobes) {
    const double tipR = RimRadius(l.angle) * 0.92;
    const double sx = std::sin(l.angle), sy = -std::cos(l.angle);
    cairo_set_line_width(cr, 1.5 / unit);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, sx * tipR, sy * tipR);
    cairo_stroke(cr);
    // Side veins leave the main vein towards the rim at about 45 degrees.
    cairo_set_line_width(cr, 0.8 / unit);
    for (int k = 1; k <= 4; ++k) {
      const double along = tipR * (0.2 + 0.17 * k);
      const double len = (0.75 - 0.12 * k) * l.length * 0.5;
      for (int side = -1; side <= 1; side += 2) {
        const double a = l.angle + side * 0.75;
        cairo_move_to(cr, sx * along, sy * along);
        cairo_line_to(cr, sx * along + std::sin(a) * len, sy * along - std::cos(a) * len);
      }
    }
    cairo_stroke(cr);
  }
}

void DrawLeaf(cairo_t* cr, const Leaf& leaf) {
  const LeafColors& colors = kPalette[leaf.palette];
  const double unit = leaf.size;  // pixels per leaf unit
  cairo_save(cr);
  cairo_translate(cr, leaf.x, leaf.y);
  cairo_rotate(cr, leaf.angle);
  cairo_scale(cr, unit, unit);
  AddMapleLeafPath(cr);
  PatternPtr grad(cairo_pattern_create_radial(0, 0, 0.05, 0, 0, 1.2));
  cairo_pattern_add_color_stop_rgb(grad.get(), 0, colors.middle.r, colors.middle.g,
                                   colors.middle.b);
  cairo_pattern_add_color_stop_rgb(grad.get(), 1, colors.rim.r, colors.rim.g, colors.rim.b);
  cairo_set_source(cr, grad.get());
  cairo_fill_preserve(cr);
  // A faint fold along the axis: the left half a little darker.
  cairo_save(cr);
  cairo_clip_preserve(cr);
  cairo_rectangle(cr, -2, -2, 2, 4);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.12);
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_set_line_width(cr, 1.2 / unit);
  SetSource(cr, colors.rim * 0.6, 0.7);
  cairo_stroke(cr);
  DrawVeins(cr, colors, unit);
  cairo_restore(cr);
}

// Fills fully transparent pixels with the colour of nearby leaf pixels, so
// linear filtering at the cut-out edge does not pull in black.
void BleedColors(Image& img) {
  const int w = img.width(), h = img.height();
  std::vector<uint8_t> known(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) known[y * w + x] = img.At(x, y)[3] >= kOpaqueAlpha;
  for (bool grew = true; grew;) {
    grew = false;
    std::vector<uint8_t> next = known;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        if (known[y * w + x]) continue;
        int sum[3] = {0, 0, 0}, count = 0;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= w || ny >= h || !known[ny * w + nx]) continue;
            const uint8_t* p = img.At(nx, ny);
            for (int c = 0; c < 3; ++c) sum[c] += p[c];
            ++count;
          }
        }
        if (!count) continue;
        uint8_t* p = img.At(x, y);
        for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>(sum[c] / count);
        next[y * w + x] = 1;
        grew = true;
      }
    }
    known.swap(next);
  }
}

Image PaintMaple() {
  Canvas canvas(kMapleSize, kMapleSize);
  cairo_t* cr = canvas.cr();
  // The twig the stalks meet on.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 5);
  SetSource(cr, Rgb255(92, 62, 40));
  cairo_move_to(cr, kTwigX, kTwigY);
  cairo_curve_to(cr, kTwigX - 4, 236, kTwigX + 3, 214, kNodeX, kNodeY);
  cairo_stroke(cr);
  for (const Leaf& leaf : kLeaves) {
    // Stalk from the twig's top to the blade, bowed a little.
    cairo_set_line_width(cr, 2.5);
    SetSource(cr, kPalette[leaf.palette].rim * 0.75);
    cairo_move_to(cr, kNodeX, kNodeY);
    cairo_curve_to(cr, kNodeX, kNodeY - 10, leaf.x, leaf.y + 10, leaf.x, leaf.y);
    cairo_stroke(cr);
    DrawLeaf(cr, leaf);
  }
  Image img = canvas.ToRgba();
  // Mottling, so no leaf is one flat gradient.
  for (int y = 0; y < kMapleSize; ++y) {
    for (int x = 0; x < kMapleSize; ++x) {
      uint8_t* p = img.At(x, y);
      const double n = PeriodicFbm(x / 16.0, y / 16.0, 16, 16, 4, 0.55, kMapleSeed);
      for (int c = 0; c < 3; ++c) p[c] = ToByte(p[c] / 255.0 * (1 + 0.18 * n));
    }
  }
  BleedColors(img);
  return img;
}

}  // namespace

std::vector<uint8_t> MakeMapleMultiTga() { return EncodeTga32(PaintMaple()); }

}  // namespace kv::assets
