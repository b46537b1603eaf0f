// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// Owning wrappers around cairo, the DejaVu faces the pictures are lettered in,
// and the conversions between cairo surfaces and Image.
#include <cairo.h>

#include <memory>
#include <string>

#include "picture_image.h"
#include "presentation/font_lookup.h"

namespace kv::assets {

using kv::FaceStyle;

struct CairoSurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct CairoContextDeleter {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};
struct CairoPatternDeleter {
  void operator()(cairo_pattern_t* p) const { cairo_pattern_destroy(p); }
};
struct CairoFontFaceDeleter {
  void operator()(cairo_font_face_t* f) const { cairo_font_face_destroy(f); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, CairoSurfaceDeleter>;
using ContextPtr = std::unique_ptr<cairo_t, CairoContextDeleter>;
using PatternPtr = std::unique_ptr<cairo_pattern_t, CairoPatternDeleter>;
using FontFacePtr = std::unique_ptr<cairo_font_face_t, CairoFontFaceDeleter>;

// A transparent ARGB32 drawing surface with its context.
class Canvas {
 public:
  Canvas(int width, int height);
  cairo_t* cr() const { return cr_.get(); }
  int width() const { return width_; }
  int height() const { return height_; }

  // The drawing as seen over black (RGB) or with its own alpha (RGBA, not
  // premultiplied). Throws std::runtime_error if cairo reported an error.
  Image ToRgb() const;
  Image ToRgba() const;

 private:
  int width_, height_;
  SurfacePtr surface_;
  ContextPtr cr_;
};

// A surface holding an RGB or RGBA image, to paint it onto a canvas.
SurfacePtr SurfaceFromImage(const Image& image);

// A face the pictures are lettered in, and the Debian package that installs
// it (a build dependency: the archive must not depend on what else is there).
struct DeclaredFace {
  const char* family;
  FaceStyle style;
  const char* styleName;
  const char* package;
};
inline constexpr DeclaredFace kSerifBold{
    "DejaVu Serif", {FC_WEIGHT_BOLD}, "bold", "fonts-dejavu-core"};
inline constexpr DeclaredFace kSansBold{
    "DejaVu Sans", {FC_WEIGHT_BOLD}, "bold", "fonts-dejavu-core"};
inline constexpr DeclaredFace kSansCondensedBold{"DejaVu Sans Condensed",
                                                 {FC_WEIGHT_BOLD, FC_WIDTH_SEMICONDENSED},
                                                 "condensed bold",
                                                 "fonts-dejavu-extra"};

// That very face, whatever fontconfig would substitute for it. Throws
// std::runtime_error naming the package when it is not installed.
FontFacePtr LoadFace(const DeclaredFace& face);

// Selects the face at `size` pixels with fixed options (grey antialiasing, no
// hinting), so outlines do not depend on the desktop's font settings.
void UseFont(cairo_t* cr, cairo_font_face_t* face, double size);

// Adds the outline of `utf8` to the path, centred on cx, baseline at y.
void CenteredTextPath(cairo_t* cr, const char* utf8, double cx, double baselineY);

inline void SetSource(cairo_t* cr, Color c, double alpha = 1.0) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}
inline void AddStop(const PatternPtr& p, double offset, Color c, double alpha = 1.0) {
  cairo_pattern_add_color_stop_rgba(p.get(), offset, c.r, c.g, c.b, alpha);
}

}  // namespace kv::assets
