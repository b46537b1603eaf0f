// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "picture_cairo.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <cstring>
#include <optional>
#include <stdexcept>

namespace kv::assets {

namespace {

// Moves pictures between cairo's premultiplied ARGB32 surfaces and plain Image bytes, and sets up
// lettering on a context. A canvas is drawn on through its context, then read back as RGB or RGBA;
// SurfaceFromImage goes the other way. For text, a face from LoadFace is selected with UseFont
// before CenteredTextPath measures and outlines a string. CheckStatus turns a failing cairo status
// into std::runtime_error.
struct FontOptionsDeleter {
  void operator()(cairo_font_options_t* o) const { cairo_font_options_destroy(o); }
};

void CheckStatus(cairo_status_t status) {
  if (status != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error(std::string("cairo: ") + cairo_status_to_string(status));
}

}  // namespace

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_.get())) {
  // Runs once both members exist, so a throw still destroys the context and surface. The surface
  // comes first because a context made on a failed surface only repeats its error.
  CheckStatus(cairo_surface_status(surface_.get()));
  CheckStatus(cairo_status(cr_.get()));
}

Image Canvas::ToRgb() const {
  // A cairo context keeps its first error and ignores later drawing, so this one check covers
  // everything drawn so far.
  CheckStatus(cairo_status(cr_.get()));
  cairo_surface_flush(surface_.get());
  const uint8_t* data = cairo_image_surface_get_data(surface_.get());
  const int stride = cairo_image_surface_get_stride(surface_.get());
  Image out(width_, height_, 3);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      uint32_t px;
      // Each pixel is a native-endian 32-bit word, so copying it whole keeps the shifts below
      // right on either byte order. Rows are stride bytes apart, which may exceed width * 4.
      std::memcpy(&px, data + y * stride + x * 4, 4);
      uint8_t* p = out.At(x, y);
      // Premultiplied values are exactly the picture composited over black.
      p[0] = static_cast<uint8_t>(px >> 16);
      p[1] = static_cast<uint8_t>(px >> 8);
      p[2] = static_cast<uint8_t>(px);
    }
  }
  return out;
}

Image Canvas::ToRgba() const {
  CheckStatus(cairo_status(cr_.get()));
  cairo_surface_flush(surface_.get());
  const uint8_t* data = cairo_image_surface_get_data(surface_.get());
  const int stride = cairo_image_surface_get_stride(surface_.get());
  Image out(width_, height_, 4);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      uint32_t px;
      std::memcpy(&px, data + y * stride + x * 4, 4);
      const int a = static_cast<int>(px >> 24);
      uint8_t* p = out.At(x, y);
      for (int c = 0; c < 3; ++c) {
        const int v = static_cast<int>((px >> (16 - 8 * c)) & 0xFF);
        // Undoes the premultiplication, rounding to nearest: v = 64 with a = 128 gives (16320 +
        // 64) / 128 = 128. Alpha 0 has no colour to recover and would divide by zero, so it
        // becomes black.
        p[c] = a ? static_cast<uint8_t>(std::min(255, (v * 255 + a / 2) / a)) : 0;
      }
      p[3] = static_cast<uint8_t>(a);
    }
  }
  return out;
}

SurfacePtr SurfaceFromImage(const Image& image) {
  SurfacePtr s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width(), image.height()));
  CheckStatus(cairo_surface_status(s.get()));
  cairo_surface_flush(s.get());
  uint8_t* data = cairo_image_surface_get_data(s.get());
  const int stride = cairo_image_surface_get_stride(s.get());
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const uint8_t* p = image.At(x, y);
      const uint32_t a = image.channels() == 4 ? p[3] : 255;
      // Premultiplies, as ARGB32 requires: 128 at alpha 128 gives (16384 + 127) / 255 = 64. At
      // alpha 255 the value comes through unchanged.
      auto pre = [a](uint8_t v) { return (v * a + 127) / 255; };
      const uint32_t px = (a << 24) | (pre(p[0]) << 16) | (pre(p[1]) << 8) | pre(p[2]);
      std::memcpy(data + y * stride + x * 4, &px, 4);
    }
  }
  cairo_surface_mark_dirty(s.get());
  return s;
}

FontFacePtr LoadFace(const DeclaredFace& declared) {
  // Listed, not matched: fontconfig's aliases and substitutes never stand in
  // for a face the archive's pictures are drawn with.
  const std::optional<FontFile> file = FindExactFace(declared.family, declared.style);
  if (!file)
    throw std::runtime_error(std::string("font \"") + declared.family + "\" (" +
                             declared.styleName + ") not found; install the Debian package " +
                             declared.package);
  // Only the file goes to cairo: the desktop's hinting settings in a matched
  // pattern would otherwise change the outlines.
  kv::PatternPtr byFile(FcPatternCreate());
  FcPatternAddString(byFile.get(), FC_FILE, reinterpret_cast<const FcChar8*>(file->path.c_str()));
  FcPatternAddInteger(byFile.get(), FC_INDEX, file->index);
  FontFacePtr face(cairo_ft_font_face_create_for_pattern(byFile.get()));
  CheckStatus(cairo_font_face_status(face.get()));
  return face;
}

void UseFont(cairo_t* cr, cairo_font_face_t* face, double size) {
  cairo_set_font_face(cr, face);
  cairo_set_font_size(cr, size);
  std::unique_ptr<cairo_font_options_t, FontOptionsDeleter> opts(cairo_font_options_create());
  cairo_font_options_set_antialias(opts.get(), CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(opts.get(), CAIRO_HINT_STYLE_NONE);
  // Otherwise advances could be rounded to whole pixels, which would shift the centring in
  // CenteredTextPath.
  cairo_font_options_set_hint_metrics(opts.get(), CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, opts.get());
}

void CenteredTextPath(cairo_t* cr, const char* utf8, double cx, double baselineY) {
  cairo_text_extents_t ext;
  cairo_text_extents(cr, utf8, &ext);
  // Centres by the advance, not the inked width: an advance of 40 around cx = 100 starts the pen
  // at 80. The font must already be set on cr.
  cairo_move_to(cr, cx - ext.x_advance / 2, baselineY);
  cairo_text_path(cr, utf8);
}

}  // namespace kv::assets
