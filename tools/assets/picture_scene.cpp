// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "picture_scene.h"

#include <cmath>

#include "picture_cairo.h"
#include "picture_maple.h"
#include "picture_moon.h"
#include "picture_noise.h"

namespace kv::assets {

namespace {

// Paints the layers of a night scene onto the caller's cairo context, in the caller's coordinates
// with y growing downwards. Nothing is depth-sorted, so a later call covers an earlier one and the
// caller sets the order. Painters that scatter marks build their own Rng from the seed, so a
// picture depends on the order of draws inside the loops. Source, line width and cap stay changed
// after most calls. FinishPoster works on finished pixels, so it comes after the drawing.
constexpr int kMoonPictureSize = 192;

// Alpha drops to 35% of its peak at 35% of the radius and to 0 at the rim, so the circle's edge
// doesn't show. The current path must be empty, or the fill would take it in too.
void Glow(cairo_t* cr, double x, double y, double radius, Color c, double alpha) {
  PatternPtr g(cairo_pattern_create_radial(x, y, 0, x, y, radius));
  AddStop(g, 0, c, alpha);
  AddStop(g, 0.35, c, alpha * 0.35);
  AddStop(g, 1, c, 0);
  cairo_set_source(cr, g.get());
  cairo_arc(cr, x, y, radius, 0, 2 * kPi);
  cairo_fill(cr);
}

}  // namespace

void PaintNightSky(cairo_t* cr, double width, double horizonY, Color zenith, Color horizon,
                   int stars, uint64_t seed) {
  PatternPtr sky(cairo_pattern_create_linear(0, 0, 0, horizonY));
  AddStop(sky, 0, zenith);
  AddStop(sky, 0.65, Mix(zenith, horizon, 0.45));
  AddStop(sky, 1, horizon);
  cairo_set_source(cr, sky.get());
  // One unit past the horizon, so a sea painted from horizonY down leaves no gap at the join.
  cairo_rectangle(cr, 0, 0, width, horizonY + 1);
  cairo_fill(cr);
  // Each star takes five draws (x, y, brightness, radius, tint); adding or reordering one changes
  // every star after it.
  Rng rng(seed);
  for (int i = 0; i < stars; ++i) {
    const double x = rng.Range(0, width);
    // More stars high up, where the sky is darkest.
    const double y = horizonY * std::pow(rng.Uniform(), 1.6);
    // The second factor is 1 at the top and 0.4 at the horizon, so low stars range from 0.1 to
    // 0.4. horizonY must not be 0.
    const double bright = rng.Range(0.25, 1.0) * (1 - 0.6 * y / horizonY);
    // Cubing keeps most stars near 0.5, with a limit of 1.6. Passing the 1.25 sparkle test takes a
    // draw above about 0.88, so roughly one star in eight sparkles.
    const double r = 0.5 + 1.1 * std::pow(rng.Uniform(), 3.0);
    const Color tint = Mix(Rgb255(190, 210, 255), Rgb255(255, 240, 200), rng.Uniform());
    SetSource(cr, tint, bright);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    cairo_fill(cr);
    if (r > 1.25) {
      Glow(cr, x, y, r * 5, tint, 0.35 * bright);
      cairo_set_line_width(cr, 0.7);
      SetSource(cr, tint, 0.6 * bright);
      cairo_move_to(cr, x - r * 5, y);
      cairo_line_to(cr, x + r * 5, y);
      cairo_move_to(cr, x, y - r * 5);
      cairo_line_to(cr, x, y + r * 5);
      cairo_stroke(cr);
    }
  }
}

void PaintMoon(cairo_t* cr, double cx, double cy, double radius) {
  Glow(cr, cx, cy, radius * 3.2, Rgb255(200, 210, 235), 0.35);
  Image disc = PaintMoonDisc(kMoonPictureSize);
  // Black around the disc becomes transparent, as the game does with it.
  Image rgba(disc.width(), disc.height(), 4);
  for (int y = 0; y < disc.height(); ++y) {
    for (int x = 0; x < disc.width(); ++x) {
      const uint8_t* s = disc.At(x, y);
      uint8_t* d = rgba.At(x, y);
      d[0] = s[0];
      d[1] = s[1];
      d[2] = s[2];
      // Only exact (0, 0, 0) becomes transparent; a pixel with any channel above 0 stays fully
      // opaque.
      d[3] = (s[0] | s[1] | s[2]) ? 255 : 0;
    }
  }
  SurfacePtr surface = SurfaceFromImage(rgba);
  // The disc fills 94% of the picture's width.
  const double scale = 2 * radius / (kMoonPictureSize * 0.94);
  cairo_save(cr);
  // Origin at the moon's centre, then scaled: radius 48 gives 96 / 180.48, about 0.53. The source
  // offset of minus half the picture puts its middle on that origin.
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, scale, scale);
  cairo_set_source_surface(cr, surface.get(), -kMoonPictureSize / 2.0, -kMoonPictureSize / 2.0);
  // The filter belongs to the current source pattern, so it has to be set after the source.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  cairo_restore(cr);
}

void PaintSea(cairo_t* cr, double width, double height, double horizonY, double lightX, Color light,
              uint64_t seed) {
  PatternPtr sea(cairo_pattern_create_linear(0, horizonY, 0, height));
  AddStop(sea, 0, Rgb255(38, 52, 96));
  AddStop(sea, 0.3, Rgb255(18, 34, 70));
  AddStop(sea, 1, Rgb255(6, 16, 38));
  cairo_set_source(cr, sea.get());
  cairo_rectangle(cr, 0, horizonY, width, height - horizonY);
  cairo_fill(cr);
  Rng rng(seed);
  // Glitter: short strokes, wider and farther apart towards the viewer.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 900; ++i) {
    const double t = std::pow(rng.Uniform(), 1.3);  // 0 at the horizon
    const double y = horizonY + 1 + t * (height - horizonY);
    const double spread = 12 + 110 * t;
    // Two uniform draws minus 1 give a triangular spread over [-1, 1), so strokes crowd around
    // lightX.
    const double x = lightX + spread * (rng.Uniform() + rng.Uniform() - 1);
    const double len = 2 + 18 * t * rng.Uniform();
    // Fades from 1 on the axis towards the sides; the + 1 keeps it above 0 at full spread.
    const double near = 1 - std::abs(x - lightX) / (spread + 1);
    SetSource(cr, light, (0.25 + 0.6 * rng.Uniform()) * near);
    cairo_set_line_width(cr, 0.8 + 1.4 * t);
    cairo_move_to(cr, x - len / 2, y);
    cairo_line_to(cr, x + len / 2, y);
    cairo_stroke(cr);
  }
  // Faint wave lines over the whole sea.
  for (int i = 0; i < 260; ++i) {
    const double t = rng.Uniform();
    // Squaring packs the lines towards the horizon: t = 0.5 lands only a quarter of the way down.
    const double y = horizonY + 2 + t * t * (height - horizonY);
    const double x = rng.Range(0, width), len = 6 + 40 * t;
    SetSource(cr, Rgb255(90, 120, 170), 0.15 + 0.15 * rng.Uniform());
    cairo_set_line_width(cr, 0.7 + t);
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + len * 0.3, y - 1.5, x + len * 0.7, y - 1.5, x + len, y);
    cairo_stroke(cr);
  }
}

void PaintMapleTree(cairo_t* cr, double x, double groundY, double height, uint64_t seed) {
  Rng rng(seed);
  const Color bark = Rgb255(52, 36, 28);
  // Trunk and a few limbs, tapering.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SetSource(cr, bark);
  cairo_move_to(cr, x - height * 0.05, groundY);
  cairo_curve_to(cr, x - height * 0.02, groundY - height * 0.3, x - height * 0.03,
                 groundY - height * 0.45, x, groundY - height * 0.55);
  cairo_line_to(cr, x + height * 0.02, groundY - height * 0.55);
  cairo_curve_to(cr, x + height * 0.02, groundY - height * 0.4, x + height * 0.03,
                 groundY - height * 0.2, x + height * 0.06, groundY);
  cairo_close_path(cr);
  cairo_fill(cr);
  const double crownY = groundY - height * 0.62, crownR = height * 0.36;
  for (int i = 0; i < 7; ++i) {
    // Angle -kPi / 2 is straight up; the outer limbs lean 3 * 0.38 = 1.14 radians, about 65
    // degrees, to either side.
    const double a = -kPi / 2 + (i - 3) * 0.38;
    cairo_set_line_width(cr, height * (0.025 - 0.002 * std::abs(i - 3)));
    cairo_move_to(cr, x, groundY - height * 0.45);
    cairo_line_to(cr, x + std::cos(a) * crownR * 0.8, crownY + std::sin(a) * crownR * 0.6);
    cairo_stroke(cr);
  }
  // The crown: leaves darkest inside and below, brightest on the moonlit top.
  const Color autumn[] = {Rgb255(200, 70, 30), Rgb255(226, 140, 40), Rgb255(210, 180, 60),
                          Rgb255(120, 140, 50), Rgb255(170, 40, 30)};
  const int leaves = 420;
  for (int i = 0; i < leaves; ++i) {
    // The square root spreads leaves evenly over the crown's area; a plain uniform distance would
    // bunch them at the centre.
    const double a = rng.Range(0, 2 * kPi), d = std::sqrt(rng.Uniform());
    const double lx = x + std::cos(a) * d * crownR * 1.05;
    const double ly = crownY + std::sin(a) * d * crownR * 0.8;
    // Height in the crown sets most of the light, and later leaves, which lie on top, gain up to
    // 0.25. That product is a double before the division, so it isn't truncated.
    const double lit = Clamp01(0.35 + 0.65 * (crownY - ly) / crownR + 0.25 * i / leaves);
    const Color c = autumn[rng.Below(5)] * (0.25 + 0.75 * lit);
    cairo_save(cr);
    cairo_translate(cr, lx, ly);
    cairo_rotate(cr, rng.Range(-1.2, 1.2));
    const double s = height * rng.Range(0.05, 0.085);
    cairo_scale(cr, s, s);
    AddMapleLeafPath(cr);
    // Cairo's path is not part of the saved state, so the leaf outline survives the restore and is
    // filled below at its place.
    cairo_restore(cr);
    SetSource(cr, c);
    cairo_fill(cr);
  }
}

void PaintTorch(cairo_t* cr, double x, double groundY, double height) {
  const double top = groundY - height;
  Glow(cr, x, top - height * 0.12, height * 1.3, Rgb255(255, 150, 50), 0.35);
  // Pole, lit on the flame's side.
  PatternPtr pole(cairo_pattern_create_linear(x - 4, 0, x + 4, 0));
  // The gradient spans 4 units either side of x whatever the height; a wider pole continues in the
  // end colours.
  AddStop(pole, 0, Rgb255(60, 38, 24));
  AddStop(pole, 0.5, Rgb255(150, 100, 60));
  AddStop(pole, 1, Rgb255(50, 30, 20));
  cairo_set_source(cr, pole.get());
  const double w = height * 0.045;
  cairo_move_to(cr, x - w, groundY);
  cairo_line_to(cr, x - w * 0.8, top);
  cairo_line_to(cr, x + w * 0.8, top);
  cairo_line_to(cr, x + w, groundY);
  cairo_close_path(cr);
  cairo_fill(cr);
  // Bowl.
  SetSource(cr, Rgb255(40, 28, 22));
  cairo_move_to(cr, x - w * 2.4, top - w * 1.2);
  cairo_line_to(cr, x + w * 2.4, top - w * 1.2);
  cairo_line_to(cr, x + w * 1.2, top + w * 0.6);
  cairo_line_to(cr, x - w * 1.2, top + w * 0.6);
  cairo_close_path(cr);
  cairo_fill(cr);
  // Flame: three nested tongues, red outside to yellow-white inside.
  const Color flames[] = {Rgb255(220, 60, 20), Rgb255(255, 150, 30), Rgb255(255, 240, 170)};
  for (int k = 0; k < 3; ++k) {
    // Each tongue is narrower and shorter on the same base: for height 120 they reach 38.4, 30 and
    // 21.6 units up.
    const double fw = w * (2.2 - 0.6 * k), fh = height * (0.32 - 0.07 * k);
    const double base = top - w * 1.2;
    cairo_move_to(cr, x - fw, base);
    cairo_curve_to(cr, x - fw * 1.1, base - fh * 0.5, x - fw * 0.2, base - fh * 0.6, x + fw * 0.1,
                   base - fh);
    cairo_curve_to(cr, x + fw * 0.4, base - fh * 0.55, x + fw * 1.1, base - fh * 0.45, x + fw,
                   base);
    cairo_close_path(cr);
    SetSource(cr, flames[k], 0.9);
    cairo_fill(cr);
  }
}

void PaintTitle(cairo_t* cr, cairo_font_face_t* face, double size, const char* utf8, double cx,
                double baselineY, const TitleStyle& style) {
  // The font must be set before measuring, as the extents place the fill gradient.
  UseFont(cr, face, size);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, utf8, &ext);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  CenteredTextPath(cr, utf8, cx, baselineY);
  // Glow: wide soft strokes, narrowing.
  for (int k = 6; k >= 1 && style.glowWidth > 0; --k) {
    // Strokes overlap most next to the letters, where six layers of 0.07 add up to about 35%
    // opacity. With outline 7 and glow 26 the widths run from 33 down to about 11.3.
    cairo_set_line_width(cr, style.outlineWidth + style.glowWidth * k / 6.0);
    SetSource(cr, style.glow, 0.07);
    cairo_stroke_preserve(cr);
  }
  cairo_set_line_width(cr, style.outlineWidth);
  SetSource(cr, style.outline);
  // The path is kept for the final fill, which covers the inner half of this stroke and leaves
  // half of outlineWidth visible outside the letters.
  cairo_stroke_preserve(cr);
  PatternPtr fill(cairo_pattern_create_linear(0, baselineY + ext.y_bearing, 0,
                                              baselineY + ext.y_bearing + ext.height));
  AddStop(fill, 0, style.top);
  AddStop(fill, 0.55, Mix(style.top, style.bottom, 0.7));
  AddStop(fill, 1, style.bottom);
  cairo_set_source(cr, fill.get());
  cairo_fill(cr);
}

void FinishPoster(Image& img, uint32_t seed) {
  const int w = img.width(), h = img.height();
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Offsets from the centre as fractions of the picture, so the vignette follows its shape:
      // corners fall to about 0.80, the middles of the sides to about 0.92.
      const double u = (x + 0.5) / w - 0.5, v = (y + 0.5) / h - 0.5;
      const double vignette = 1 - 0.45 * std::pow(u * u + v * v, 1.2);
      // Canvas: fine woven grain, stronger across than along.
      const double grain = PeriodicFbm(x / 2.0, y / 3.0, w, h, 2, 0.5, seed);
      const double k = vignette * (1 + 0.05 * grain);
      uint8_t* p = img.At(x, y);
      // Scales the first three channels only, through 0 to 1 and back to bytes.
      for (int c = 0; c < 3; ++c) p[c] = ToByte(p[c] / 255.0 * k);
    }
  }
}

}  // namespace kv::assets
