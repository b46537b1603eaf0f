// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "icon.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "picture_cairo.h"

namespace kv::assets {
namespace {

// Drawing is done in a fixed 256-unit square, scaled once to the asked pixel size. The board goes
// down first and the men over it, as later paint covers earlier.
constexpr double kHalfTurn = std::numbers::pi;  // radians

// A man seen from above and a little in front: a flat disc with its rim.
void Man(cairo_t* cr, double cx, double cy, double r, Color top, Color rim) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // Circles become ellipses, and offsets shrink too: for r = 62 the rim sits 62 * 0.45 * 0.55,
  // about 15 units, lower.
  cairo_scale(cr, 1, 0.55);
  SetSource(cr, rim);
  cairo_arc(cr, 0, r * 0.45, r, 0, 2 * kHalfTurn);
  cairo_fill(cr);
  // Straight sides join the lower disc's widest points to those of the top, painted over it next.
  cairo_rectangle(cr, -r, 0, 2 * r, r * 0.45);
  cairo_fill(cr);
  SetSource(cr, top);
  cairo_arc(cr, 0, 0, r, 0, 2 * kHalfTurn);
  cairo_fill(cr);
  SetSource(cr, rim, 0.6);
  cairo_set_line_width(cr, r * 0.08);
  cairo_arc(cr, 0, 0, r * 0.7, 0, 2 * kHalfTurn);
  cairo_stroke(cr);
  cairo_restore(cr);
}

}  // namespace

void WriteIconPng(const std::string& path, int size) {
  SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size));
  ContextPtr context(cairo_create(surface.get()));
  cairo_t* cr = context.get();
  cairo_scale(cr, size / 256.0, size / 256.0);
  // The board, rounded, squares of blue and white.
  cairo_new_sub_path(cr);
  const double r = 36, e = 8, f = 248;
  // Each arc is joined to the last by a straight line, which makes the board's sides.
  cairo_arc(cr, f - r, e + r, r, -kHalfTurn / 2, 0);
  cairo_arc(cr, f - r, f - r, r, 0, kHalfTurn / 2);
  cairo_arc(cr, e + r, f - r, r, kHalfTurn / 2, kHalfTurn);
  cairo_arc(cr, e + r, e + r, r, kHalfTurn, 3 * kHalfTurn / 2);
  cairo_close_path(cr);
  cairo_save(cr);
  // Keeps the path for the white fill; the clip then rounds the blue corner squares.
  cairo_clip_preserve(cr);
  SetSource(cr, {1, 1, 1});
  cairo_fill(cr);
  SetSource(cr, {0.05, 0.15, 0.85});
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col)
      if ((row + col) % 2) cairo_rectangle(cr, e + col * 60, e + row * 60, 60, 60);
  cairo_fill(cr);
  cairo_restore(cr);
  Man(cr, 92, 150, 62, {0.95, 0.1, 0.1}, {0.55, 0.02, 0.02});
  Man(cr, 170, 96, 56, {0.96, 0.96, 0.93}, {0.6, 0.6, 0.58});
  cairo_surface_flush(surface.get());
  // A cairo error sticks to the context, so one check covers all the drawing above.
  if (cairo_status(cr) != CAIRO_STATUS_SUCCESS ||
      cairo_surface_write_to_png(surface.get(), path.c_str()) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error(path + ": the icon cannot be written");
}

}  // namespace kv::assets
