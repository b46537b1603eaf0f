// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The message font: one glyph per 32 x 49 cell, white letters with a dark
// outline on a flat key colour (the top-left pixel) that the game makes
// transparent.
#include <array>
#include <cmath>
#include <string>

#include "picture_cairo.h"
#include "picture_encode.h"
#include "pictures.h"

namespace kv::assets {

namespace {

constexpr int kCellWidth = 32, kCellHeight = 49;
constexpr int kSheetColumns = 16;  // 512 pixels wide
constexpr int kGlyphCount = 102;
constexpr int kSheetRows = (kGlyphCount + kSheetColumns - 1) / kSheetColumns;
// Pure black is the key: where the game's linear filtering blends the cut-out
// edge with the key's colour, black merges with the dark outline.
constexpr uint8_t kKey[3] = {0, 0, 0};
constexpr double kFontSize = 37.0;     // capitals about 27 pixels tall
constexpr double kBaseline = 38.0;     // from the cell's top; leaves room for Й and Ё
constexpr double kOutlineWidth = 3.4;  // stroked on the centre line: 1.7 pixels outside
constexpr double kMargin = 1.5;        // ink keeps this far from the cell's edges
constexpr int kOpaqueAlpha = 128;      // coverage that makes a glyph pixel

// What each glyph shows, in glyph order. Letters are capitals because capital
// and small letters share a glyph, and all-capital lines read naturally.
// Glyph 32 is "[" though no character reaches it ("[" is mapped to 64 along
// with "{", and 64 shows "[" too: brackets are the likelier of the two in
// text). Glyph 68 (DEL) is blank; 69 is "Ё", which "ё", "Ё" and "ї" share.
std::array<std::string, kGlyphCount> GlyphTexts() {
  std::array<std::string, kGlyphCount> t;
  int g = 0;
  t[g++] = "";
  for (char c = '!'; c <= '?'; ++c) t[g++] = std::string(1, c);  // punctuation, digits
  for (const char* s : {"[", "\\", "]", "^", "_", "`"}) t[g++] = s;
  for (char c = 'A'; c <= 'Z'; ++c) t[g++] = std::string(1, c);
  for (const char* s : {"[", "|", "}", "~", ""}) t[g++] = s;
  t[g++] = "Ё";
  // А..Я in UTF-8: U+0410..U+042F.
  for (int code = 0x410; code <= 0x42F; ++code) {
    t[g++] = {static_cast<char>(0xC0 | (code >> 6)), static_cast<char>(0x80 | (code & 0x3F))};
  }
  return t;
}

void DrawGlyph(cairo_t* cr, const std::string& text, int cellX, int cellY) {
  if (text.empty()) return;
  cairo_text_extents_t ext;
  cairo_text_extents(cr, text.c_str(), &ext);
  // Squeeze glyphs too wide or tall for the cell (Ж, Ш, Щ, Ю, M, W; "|").
  const double pad = kOutlineWidth / 2 + kMargin;
  const double sx = std::min(1.0, (kCellWidth - 2 * pad) / ext.width);
  const double above = -ext.y_bearing, below = ext.height + ext.y_bearing;
  const double sy = std::min({1.0, (kBaseline - pad) / std::max(above, 1e-6),
                              (kCellHeight - kBaseline - pad) / std::max(below, 1e-6)});
  cairo_save(cr);
  cairo_translate(cr, cellX + kCellWidth / 2.0, cellY + kBaseline);
  cairo_scale(cr, sx, sy);
  // Centre the ink, not the advance: cells are fixed width.
  cairo_move_to(cr, -(ext.x_bearing + ext.width / 2), 0);
  cairo_text_path(cr, text.c_str());
  cairo_restore(cr);

  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, kOutlineWidth);
  SetSource(cr, Rgb255(18, 22, 44));
  cairo_stroke_preserve(cr);
  // Light from above: white at the top of the letters, pale gold at the foot.
  PatternPtr grad(cairo_pattern_create_linear(0, cellY + kBaseline - 28, 0, cellY + kBaseline));
  cairo_pattern_add_color_stop_rgb(grad.get(), 0, 1.0, 1.0, 1.0);
  cairo_pattern_add_color_stop_rgb(grad.get(), 1, 1.0, 0.86, 0.55);
  cairo_set_source(cr, grad.get());
  cairo_fill(cr);
}

Image PaintGlyphSheet() {
  const int width = kSheetColumns * kCellWidth, height = kSheetRows * kCellHeight;
  Canvas canvas(width, height);
  cairo_t* cr = canvas.cr();
  FontFacePtr face = LoadFace(kSansCondensedBold);
  UseFont(cr, face.get(), kFontSize);
  const auto texts = GlyphTexts();
  for (int g = 0; g < kGlyphCount; ++g) {
    DrawGlyph(cr, texts[g], (g % kSheetColumns) * kCellWidth, (g / kSheetColumns) * kCellHeight);
  }
  // Hard edges: a pixel is glyph or key, so no key-coloured fringe is opaque.
  const Image rgba = canvas.ToRgba();
  Image sheet(width, height, 3);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const uint8_t* src = rgba.At(x, y);
      uint8_t* dst = sheet.At(x, y);
      const bool ink = src[3] >= kOpaqueAlpha;
      for (int c = 0; c < 3; ++c) dst[c] = ink ? src[c] : kKey[c];
      if (ink && dst[0] == kKey[0] && dst[1] == kKey[1] && dst[2] == kKey[2]) dst[2] ^= 1;
    }
  }
  return sheet;
}

}  // namespace

std::vector<uint8_t> MakeGlyphSheetBmp() { return EncodeBmp24(PaintGlyphSheet()); }

}  // namespace kv::assets
