// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// Pieces of the night-island paintings the two banners share.
#include <cairo.h>

#include <cstdint>

#include "picture_image.h"

namespace kv::assets {

// Sky from `zenith` at the top to `horizon` at horizonY, with stars (a few
// with four-pointed sparkles) thinning towards the horizon.
void PaintNightSky(cairo_t* cr, double width, double horizonY, Color zenith, Color horizon,
                   int stars, uint64_t seed);

// The game's moon picture at (cx, cy) with a soft halo.
void PaintMoon(cairo_t* cr, double cx, double cy, double radius);

// Sea from the horizon down, darker towards the viewer, with a glittering
// path of `light` below lightX.
void PaintSea(cairo_t* cr, double width, double height, double horizonY, double lightX, Color light,
              uint64_t seed);

// A maple with a crown of small leaves in autumn colours; base of the trunk
// at (x, groundY).
void PaintMapleTree(cairo_t* cr, double x, double groundY, double height, uint64_t seed);

// A torch on a pole standing at (x, groundY), with its flame and glow.
void PaintTorch(cairo_t* cr, double x, double groundY, double height);

struct TitleStyle {
  Color top, bottom;  // fill gradient over the letters' height
  Color outline;
  double outlineWidth;
  Color glow;
  double glowWidth;  // 0: no glow
};

// A line of poster lettering centred on cx: glow, outline, gradient fill.
void PaintTitle(cairo_t* cr, cairo_font_face_t* face, double size, const char* utf8, double cx,
                double baselineY, const TitleStyle& style);

// Painted-poster finish: fine canvas grain and a soft vignette.
void FinishPoster(Image& img, uint32_t seed);

}  // namespace kv::assets
