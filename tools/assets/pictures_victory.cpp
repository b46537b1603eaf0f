// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The victory banner: fireworks over the night island and a golden laurel
// wreath around "Победа!".
#include <cmath>

#include "picture_cairo.h"
#include "picture_encode.h"
#include "picture_noise.h"
#include "picture_scene.h"
#include "pictures.h"

namespace kv::assets {

namespace {

constexpr int kWidth = 768, kHeight = 512;
// The one seed behind the banner: the fireworks and their reflections draw from an Rng started
// with it, and the sky, sea, tree and final pass receive it directly or offset by 1 or 2.
constexpr uint64_t kSeed = 1;
// In pixels from the top, so 108 of the 512 rows lie below it. The wreath's ellipse bottoms out at
// 232 + 156 = 388, just above it.
constexpr double kHorizon = 404;
constexpr double kWreathX = 384, kWreathY = 232, kWreathRx = 226, kWreathRy = 156;
// Leaves come in outer and inner pairs, so each branch carries 38 plus one at its tip.
constexpr int kLeafPairs = 19;

struct Burst {
  double x, y, radius;
  Color color;
  int rays;
};
// Read by both PaintBurst and PaintReflections, so a new entry gets its reflection without further
// work. The shared Rng runs through the list in order, so inserting or reordering entries also
// changes the random details of those after it.
const Burst kBursts[] = {
    {120, 100, 92, Rgb255(255, 200, 80), 28}, {650, 96, 102, Rgb255(255, 90, 120), 32},
    {270, 52, 56, Rgb255(120, 255, 140), 20}, {510, 48, 62, Rgb255(110, 200, 255), 22},
    {78, 300, 58, Rgb255(210, 130, 255), 18}, {700, 292, 66, Rgb255(255, 240, 140), 22},
    {384, 24, 40, Rgb255(255, 255, 255), 16},
};

// One firework: rays of sparks drooping under gravity, bright at the centre,
// fading and shrinking towards the tips; added so overlaps brighten.
void PaintBurst(cairo_t* cr, const Burst& b, Rng& rng) {
  // The save and restore pair keeps the additive operator and the round caps from leaking into
  // whatever is painted next.
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
  PatternPtr glow(cairo_pattern_create_radial(b.x, b.y, 0, b.x, b.y, b.radius * 0.8));
  cairo_pattern_add_color_stop_rgba(glow.get(), 0, b.color.r, b.color.g, b.color.b, 0.35);
  cairo_pattern_add_color_stop_rgba(glow.get(), 1, b.color.r, b.color.g, b.color.b, 0);
  cairo_set_source(cr, glow.get());
  cairo_arc(cr, b.x, b.y, b.radius * 0.8, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < b.rays; ++i) {
    // The jitter is at most 0.3 of the ray spacing, so neighbours stay at least 0.4 of a spacing
    // apart and cannot cross or swap places.
    const double a = 2 * kPi * (i + rng.Range(-0.3, 0.3)) / b.rays;
    const double len = b.radius * rng.Range(0.8, 1.05);
    const double dx = std::cos(a), dy = std::sin(a);
    // Position along the ray, with t = 1 at its nominal tip. The droop grows with t squared and y
    // points down: a ray of 100 pixels ends 25 pixels below its straight line.
    auto at = [&](double t, double& x, double& y) {
      x = b.x + dx * len * t;
      y = b.y + dy * len * t + 0.25 * len * t * t;  // gravity
    };
    // Trail.
    double x0, y0, x1, y1;
    // Each segment is stroked on its own because a single stroke has a single alpha. It falls from
    // about 0.45 at t = 0.15 to about 0.21 in the last segment, which ends at t = 0.9.
    constexpr int kSegments = 10;
    for (int s = 0; s < kSegments; ++s) {
      const double t0 = 0.15 + 0.75 * s / kSegments, t1 = 0.15 + 0.75 * (s + 1) / kSegments;
      at(t0, x0, y0);
      at(t1, x1, y1);
      SetSource(cr, b.color, 0.5 * (1 - 0.7 * t0));
      cairo_set_line_width(cr, 1.6);
      cairo_move_to(cr, x0, y0);
      cairo_line_to(cr, x1, y1);
      cairo_stroke(cr);
    }
    // Sparks at the tip.
    for (int s = 0; s < 3; ++s) {
      // Three dots at t = 0.92, 0.98 and 1.04 carry on from the trail's end, with radii 2.2, 1.7
      // and 1.2.
      at(0.92 + 0.06 * s, x0, y0);
      SetSource(cr, Mix(b.color, {1, 1, 1}, 0.5), 0.9 - 0.25 * s);
      cairo_arc(cr, x0, y0, 2.2 - 0.5 * s, 0, 2 * kPi);
      cairo_fill(cr);
    }
  }
  cairo_restore(cr);
}

// The fireworks' colours repeated in the water as broken vertical smears.
void PaintReflections(cairo_t* cr, Rng& rng) {
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (const Burst& b : kBursts) {
    for (int i = 0; i < 40; ++i) {
      // Rows run from 407 to about 493, starting just under the horizon. Each dash is level; the
      // vertical smear comes from stacking 40 of them within 0.4 of the burst's radius either side
      // of its x.
      const double y = kHorizon + 3 + rng.Uniform() * (kHeight - kHorizon) * 0.8;
      const double x = b.x + rng.Range(-0.5, 0.5) * b.radius * 0.8;
      const double len = 3 + 14 * rng.Uniform();
      SetSource(cr, b.color, 0.18 * rng.Uniform());
      cairo_set_line_width(cr, 1.5);
      cairo_move_to(cr, x - len / 2, y);
      cairo_line_to(cr, x + len / 2, y);
      cairo_stroke(cr);
    }
  }
  cairo_restore(cr);
}

// The hill rises from the bottom edge to its crest at y = 440, where the grass gradient also
// starts; closing the path runs along the bottom edge.
void PaintIslandShore(cairo_t* cr) {
  cairo_move_to(cr, 120, kHeight);
  cairo_curve_to(cr, 200, kHeight - 58, 300, kHeight - 70, 384, kHeight - 72);
  cairo_curve_to(cr, 480, kHeight - 72, 580, kHeight - 60, 660, kHeight);
  cairo_close_path(cr);
  PatternPtr grass(cairo_pattern_create_linear(0, kHeight - 72, 0, kHeight));
  cairo_pattern_add_color_stop_rgb(grass.get(), 0, 0.14, 0.26, 0.12);
  cairo_pattern_add_color_stop_rgb(grass.get(), 1, 0.03, 0.08, 0.04);
  cairo_set_source(cr, grass.get());
  cairo_fill(cr);
}

// A pointed laurel leaf of length `len` at (x, y), pointing at `angle`.
void PaintLaurelLeaf(cairo_t* cr, double x, double y, double angle, double len) {
  cairo_save(cr);
  // Moving before rotating puts the leaf's base at the origin with its length along +x. The
  // gradient is set in these same coordinates, so the shading turns with the leaf.
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  // Scale for the half-width: the curves bulge to about 0.9 of it, so the gradient from -w to w
  // spans the whole leaf.
  const double w = len * 0.22;
  cairo_move_to(cr, 0, 0);
  cairo_curve_to(cr, len * 0.3, -w * 1.4, len * 0.75, -w, len, 0);
  cairo_curve_to(cr, len * 0.75, w, len * 0.3, w * 1.4, 0, 0);
  cairo_close_path(cr);
  PatternPtr gold(cairo_pattern_create_linear(0, -w, 0, w));
  cairo_pattern_add_color_stop_rgb(gold.get(), 0, 1.0, 0.92, 0.55);
  cairo_pattern_add_color_stop_rgb(gold.get(), 0.5, 0.90, 0.68, 0.18);
  cairo_pattern_add_color_stop_rgb(gold.get(), 1, 0.55, 0.36, 0.06);
  cairo_set_source(cr, gold.get());
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 1.0);
  SetSource(cr, Rgb255(90, 56, 8));
  cairo_stroke(cr);
  cairo_set_line_width(cr, 0.8);
  SetSource(cr, Rgb255(255, 240, 180), 0.8);
  cairo_move_to(cr, len * 0.08, 0);
  cairo_line_to(cr, len * 0.85, 0);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// One branch of the wreath along the ellipse from angle `from` to `to`.
void PaintBranch(cairo_t* cr, double from, double to) {
  auto at = [](double t, double& x, double& y) {
    x = kWreathX + kWreathRx * std::cos(t);
    y = kWreathY + kWreathRy * std::sin(t);
  };
  double x, y;
  cairo_set_line_width(cr, 4);
  SetSource(cr, Rgb255(120, 80, 20));
  constexpr int kSteps = 60;
  for (int i = 0; i <= kSteps; ++i) {
    at(from + (to - from) * i / kSteps, x, y);
    if (i == 0)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
  }
  // Stroking also clears the path, so the stem is finished before the leaves start their own paths
  // over it.
  cairo_stroke(cr);
  const double dir = to > from ? 1 : -1;
  // Outer and inner leaves alternate along the branch, smaller towards its tip.
  for (int k = 0; k < 2 * kLeafPairs; ++k) {
    // Runs from about 0.013 to 0.987, so leaves shrink from nearly 44 pixels to just over 26, and
    // the closing tip leaf of 26 continues the taper.
    const double f = (k + 0.5) / (2 * kLeafPairs);
    const double t = from + (to - from) * f;
    at(t, x, y);
    // Tangent along the branch, towards its tip.
    const double tx = -kWreathRx * std::sin(t) * dir, ty = kWreathRy * std::cos(t) * dir;
    const double heading = std::atan2(ty, tx);
    // Leaves splay about 32 degrees from the stem. Multiplying by `dir` mirrors the two branches,
    // so even leaves point outwards on both.
    const double side = (k % 2 ? 0.55 : -0.55) * dir;
    PaintLaurelLeaf(cr, x, y, heading + side, 44 - 18 * f);
  }
  at(to, x, y);
  PaintLaurelLeaf(cr, x, y,
                  std::atan2(kWreathRy * std::cos(to) * dir, -kWreathRx * std::sin(to) * dir), 26);
}

void PaintRibbon(cairo_t* cr) {
  // The knot sits at y = 392, just under the wreath, in front of the gap between the two branch
  // starts.
  const double x = kWreathX, y = kWreathY + kWreathRy + 4;
  const Color red = Rgb255(200, 24, 30), dark = Rgb255(110, 8, 14);
  // Tails.
  for (int side = -1; side <= 1; side += 2) {
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + side * 20, y + 20, x + side * 30, y + 40, x + side * 46, y + 62);
    // This point lies between the tail's two corners and cuts the notch in its end.
    cairo_line_to(cr, x + side * 30, y + 58);
    cairo_line_to(cr, x + side * 30, y + 70);
    cairo_curve_to(cr, x + side * 18, y + 46, x + side * 8, y + 24, x, y + 6);
    cairo_close_path(cr);
    SetSource(cr, dark);
    cairo_fill(cr);
  }
  // Loops.
  for (int side = -1; side <= 1; side += 2) {
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + side * 20, y - 26, x + side * 46, y - 14, x + side * 40, y + 4);
    cairo_curve_to(cr, x + side * 34, y + 18, x + side * 14, y + 10, x, y);
    cairo_close_path(cr);
    SetSource(cr, red);
    cairo_fill_preserve(cr);
    SetSource(cr, dark);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  }
  // Drawn last to hide where tails and loops meet; its outline reuses the 1.5 line width set for
  // the loops.
  cairo_arc(cr, x, y + 1, 7, 0, 2 * kPi);
  SetSource(cr, red);
  cairo_fill_preserve(cr);
  SetSource(cr, dark);
  cairo_stroke(cr);
}

// Paints back to front, since later layers cover earlier ones: the wreath must follow its halo,
// and the ribbon the branches it ties. PaintBurst and PaintReflections share one Rng, so their
// call order fixes the result too.
Image PaintVictory() {
  Canvas canvas(kWidth, kHeight);
  cairo_t* cr = canvas.cr();
  Rng rng(kSeed);
  PaintNightSky(cr, kWidth, kHorizon, Rgb255(10, 6, 30), Rgb255(64, 36, 86), 200, kSeed);
  for (const Burst& b : kBursts) PaintBurst(cr, b, rng);
  PaintSea(cr, kWidth, kHeight, kHorizon, kWreathX, Rgb255(255, 210, 120), kSeed + 1);
  PaintReflections(cr, rng);
  PaintIslandShore(cr);
  PaintTorch(cr, 250, kHeight - 20, 80);
  PaintTorch(cr, 518, kHeight - 20, 80);
  PaintMapleTree(cr, 600, kHeight - 28, 120, kSeed + 2);

  // A warm light behind the wreath, so the gold reads against the sky.
  PatternPtr halo(
      cairo_pattern_create_radial(kWreathX, kWreathY, 20, kWreathX, kWreathY, kWreathRx * 1.2));
  // Both stops share one colour and only alpha falls to 0. Past the outer radius the gradient
  // stays at that last stop, so painting the whole canvas leaves the rest untouched.
  cairo_pattern_add_color_stop_rgba(halo.get(), 0, 1.0, 0.8, 0.4, 0.35);
  cairo_pattern_add_color_stop_rgba(halo.get(), 1, 1.0, 0.8, 0.4, 0);
  cairo_set_source(cr, halo.get());
  cairo_paint(cr);
  // Both branches grow from the bottom, 0.1 radians off centre, and stop 0.22 short of the top,
  // which leaves the wreath open there by about 99 pixels.
  PaintBranch(cr, kPi / 2 + 0.1, kPi * 1.5 - 0.22);
  PaintBranch(cr, kPi / 2 - 0.1, -kPi / 2 + 0.22);
  PaintRibbon(cr);

  FontFacePtr titleFace = LoadFace(kSerifBold);
  FontFacePtr lineFace = LoadFace(kSansBold);
  const TitleStyle title = {
      Rgb255(255, 246, 190), Rgb255(240, 150, 30), Rgb255(70, 20, 6), 7, Rgb255(255, 200, 90), 28};
  PaintTitle(cr, titleFace.get(), 84, "Победа!", kWreathX, kWreathY + 22, title);
  const TitleStyle line = {Rgb255(255, 255, 255), Rgb255(255, 225, 180),
                           Rgb255(60, 16, 30),    5,
                           Rgb255(255, 120, 120), 12};
  PaintTitle(cr, lineFace.get(), 28, "Вы выиграли матч!", kWreathX, kWreathY + 76, line);
  // The finishing pass works on the pixel image, so the cairo drawing has to be complete before
  // this conversion.
  Image img = canvas.ToRgb();
  FinishPoster(img, kSeed);
  return img;
}

}  // namespace

std::vector<uint8_t> MakeVictoryIrva01Jpg() { return EncodeJpeg(PaintVictory()); }

}  // namespace kv::assets
