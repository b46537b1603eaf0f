// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "presentation/procedural_textures.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>

#include "presentation/font_lookup.h"

namespace kv {
namespace {

// Font sizes are given in points for a 96 dots-per-inch surface.
constexpr double kPixelsPerPoint = 96.0 / 72.0;
// Text size in points is the picture size divided by this, rounded.
constexpr double kTextSizeDivisor = 17.0;
// The board occupies tenths 1..9 of the desk picture; the squares are 8 x 8.
constexpr int kBoardSquares = 8;
constexpr double kTenths = 10.0;
// The string whose ink height sets the common line of the board labels: it has
// both a full-height digit and a descender.
constexpr const char* kLineMeasure = "8g";

// Nearest integer, ties to even (the default floating-point rounding mode).
int RoundEven(double v) { return static_cast<int>(std::lrint(v)); }

uint8_t* PixelAt(Picture& p, int x, int y) {
  return &p.pixels[(static_cast<size_t>(y) * p.width + x) * Picture::kChannels];
}

// Fills [x0, x1) x [y0, y1), clipped to the picture.
void FillRect(Picture& p, int x0, int y0, int x1, int y1, Rgb c) {
  x0 = std::max(x0, 0), y0 = std::max(y0, 0);
  x1 = std::min(x1, p.width), y1 = std::min(y1, p.height);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      uint8_t* px = PixelAt(p, x, y);
      px[0] = c.r, px[1] = c.g, px[2] = c.b, px[3] = 255;
    }
}

struct SurfaceFree {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextFree {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};
struct FaceFree {
  void operator()(cairo_font_face_t* f) const { cairo_font_face_destroy(f); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceFree>;
using ContextPtr = std::unique_ptr<cairo_t, ContextFree>;
using FacePtr = std::unique_ptr<cairo_font_face_t, FaceFree>;

// The face to letter with: the named family only where it really is installed
// (fontconfig's substitutes differ from machine to machine), else DejaVu Sans.
// Only the file goes to cairo, so the desktop's hinting settings carried in a
// matched pattern cannot change the outlines. Null when not even the fallback
// is there (text is then drawn with cairo's own choice).
FacePtr LabelFace(const char* family) {
  std::optional<FontFile> file = MatchOnlyIfFamily(family);
  if (!file) file = FindExactFace(kFallbackFamily);
  if (!file) return nullptr;
  PatternPtr byFile(FcPatternCreate());
  if (!byFile) return nullptr;
  FcPatternAddString(byFile.get(), FC_FILE, reinterpret_cast<const FcChar8*>(file->path.c_str()));
  FcPatternAddInteger(byFile.get(), FC_INDEX, file->index);
  FacePtr face(cairo_ft_font_face_create_for_pattern(byFile.get()));
  if (cairo_font_face_status(face.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  return face;
}

// Text drawn over a copy of a picture, written back by Finish. Measurements
// are of the ink, so layouts centre what is actually seen whatever face is used.
class TextCanvas {
 public:
  struct Ink {
    double left, top, width, height;  // relative to the pen position (y down)
  };

  TextCanvas(const Picture& picture, const char* family, int points)
      : surface_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, picture.width, picture.height)) {
    const int stride = cairo_image_surface_get_stride(surface_.get());
    unsigned char* data = cairo_image_surface_get_data(surface_.get());
    if (cairo_surface_status(surface_.get()) != CAIRO_STATUS_SUCCESS || !data) return;
    for (int y = 0; y < picture.height; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
      const uint8_t* src = &picture.pixels[static_cast<size_t>(y) * picture.width * 4];
      for (int x = 0; x < picture.width; ++x, src += 4)
        row[x] = uint32_t{src[0]} << 16 | uint32_t{src[1]} << 8 | src[2];
    }
    cairo_surface_mark_dirty(surface_.get());
    context_.reset(cairo_create(surface_.get()));
    if (FacePtr face = LabelFace(family))
      cairo_set_font_face(context_.get(), face.get());  // the context keeps its own reference
    else
      cairo_select_font_face(context_.get(), "sans-serif", CAIRO_FONT_SLANT_NORMAL,
                             CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(context_.get(), points * kPixelsPerPoint);
    // Unhinted outlines keep the measured ink where it is drawn.
    std::unique_ptr<cairo_font_options_t, decltype(&cairo_font_options_destroy)> options(
        cairo_font_options_create(), cairo_font_options_destroy);
    cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(context_.get(), options.get());
    cairo_set_source_rgb(context_.get(), kLabelMaroon.r / 255.0, kLabelMaroon.g / 255.0,
                         kLabelMaroon.b / 255.0);
  }

  Ink Measure(const std::string& text) const {
    cairo_text_extents_t e{};
    if (context_) cairo_text_extents(context_.get(), text.c_str(), &e);
    return {e.x_bearing, e.y_bearing, e.width, e.height};
  }

  void Draw(const std::string& text, double penX, double penY) {
    if (!context_) return;
    cairo_move_to(context_.get(), penX, penY);
    cairo_show_text(context_.get(), text.c_str());
  }

  // Puts the drawn text back into `picture` (which must be the one given to
  // the constructor); opaque RGB.
  void Finish(Picture& picture) {
    if (!context_) return;
    cairo_surface_flush(surface_.get());
    const int stride = cairo_image_surface_get_stride(surface_.get());
    const unsigned char* data = cairo_image_surface_get_data(surface_.get());
    for (int y = 0; y < picture.height; ++y) {
      auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
      uint8_t* dst = &picture.pixels[static_cast<size_t>(y) * picture.width * 4];
      for (int x = 0; x < picture.width; ++x, dst += 4) {
        dst[0] = row[x] >> 16 & 0xff, dst[1] = row[x] >> 8 & 0xff, dst[2] = row[x] & 0xff;
        dst[3] = 255;
      }
    }
  }

 private:
  SurfacePtr surface_;
  ContextPtr context_;
};

int TextPoints(int pictureSize) { return RoundEven(pictureSize / kTextSizeDivisor); }

// One labelling pass of the desk: letters centred under the columns in the
// bottom margin and numbers beside the rows in the left margin. `farSide`
// writes the labels that end up on the top and right edges after rotation.
void LabelDeskEdges(Picture& p, const char* family, bool farSide) {
  const double c = p.width, tenth = c / kTenths;
  TextCanvas canvas(p, family, TextPoints(p.width));
  // All labels share one line: the ink of "8g" spans it from top to bottom.
  const TextCanvas::Ink line = canvas.Measure(kLineMeasure);
  const int h = RoundEven(line.height);
  const double baselineBelowTop = -line.top;
  for (int k = 1; k <= kBoardSquares; ++k) {
    const int letterIndex = farSide ? kBoardSquares - k : k - 1;
    const std::string letter(1, static_cast<char>('a' + letterIndex));
    const std::string number = std::to_string(farSide ? k : kBoardSquares + 1 - k);

    const TextCanvas::Ink li = canvas.Measure(letter);
    const int lx = RoundEven((k + 0.5) * tenth) - RoundEven(li.width) / 2;
    const int ly = RoundEven((1.9 * c - h) / 2);
    canvas.Draw(letter, lx - li.left, ly + baselineBelowTop);

    const TextCanvas::Ink ni = canvas.Measure(number);
    const int nx = RoundEven((tenth - RoundEven(ni.width)) / 2);
    const int ny = RoundEven((k + 0.5) * tenth) - h / 2;
    canvas.Draw(number, nx - ni.left, ny + baselineBelowTop);
  }
  canvas.Finish(p);
}

}  // namespace

Picture MakeFilledPicture(int width, int height, Rgb colour) {
  Picture p;
  p.width = std::max(width, 0), p.height = std::max(height, 0);
  p.pixels.resize(static_cast<size_t>(p.width) * p.height * Picture::kChannels);
  FillRect(p, 0, 0, p.width, p.height, colour);
  return p;
}

void AddNoise(Picture& picture, unsigned amplitude, Random& random) {
  // Shifts beyond a full channel saturate anyway; the cap keeps int arithmetic safe.
  const int a = static_cast<int>(std::min(amplitude, 1u << 16));
  const size_t count = std::min(picture.pixels.size() / Picture::kChannels,
                                static_cast<size_t>(picture.width) * picture.height);
  uint8_t* px = picture.pixels.data();
  for (size_t i = 0; i < count; ++i, px += Picture::kChannels) {
    const int d = random.Int(a) - a / 2;
    for (int ch = 0; ch < 3; ++ch) px[ch] = static_cast<uint8_t>(std::clamp(px[ch] + d, 0, 255));
    px[3] = 255;
  }
}

void RotatePicture(Picture& picture) {
  // A point reflection of the whole picture is the pixel order reversed.
  const size_t count = std::min(picture.pixels.size() / Picture::kChannels,
                                static_cast<size_t>(picture.width) * picture.height);
  uint8_t* data = picture.pixels.data();
  for (size_t i = 0, j = count; i + 1 < j; ++i) {
    --j;
    uint8_t tmp[Picture::kChannels];
    std::memcpy(tmp, data + i * Picture::kChannels, Picture::kChannels);
    std::memcpy(data + i * Picture::kChannels, data + j * Picture::kChannels, Picture::kChannels);
    std::memcpy(data + j * Picture::kChannels, tmp, Picture::kChannels);
  }
}

Picture MakeDeskPicture(Random& random) {
  const int c = kDeskSize;
  const double tenth = c / kTenths;
  Picture p = MakeFilledPicture(c, c, kTextureWhite);

  // Board: a 1-pixel black outline around a cream field, then the dark squares.
  const int lo = RoundEven(tenth), hi = RoundEven(9 * tenth);
  FillRect(p, lo, lo, hi, hi, kBoardOutline);
  FillRect(p, lo + 1, lo + 1, hi - 1, hi - 1, kBoardCream);
  for (int j = 1; j <= kBoardSquares; ++j)
    for (int i = 1; i <= kBoardSquares; ++i)
      if ((i + j) % 2 == 1)
        FillRect(p, RoundEven(j * tenth), RoundEven(i * tenth), RoundEven((j + 1) * tenth),
                 RoundEven((i + 1) * tenth), kBoardBlue);
  AddNoise(p, kTextureNoise, random);

  const char* family = kDeskFontNames[random.Int(static_cast<int>(kDeskFontNames.size()))];
  LabelDeskEdges(p, family, false);
  RotatePicture(p);
  LabelDeskEdges(p, family, true);
  RotatePicture(p);
  return p;
}

Picture MakeGrassPicture(Random& random) {
  Picture p = MakeFilledPicture(kGrassSize, kGrassSize, kGrassGreen);
  AddNoise(p, kTextureNoise, random);
  return p;
}

Picture MakeGrassPicture2(Random& random) {
  Picture p = MakeFilledPicture(kGrassSize, kGrassSize, kGrassGreen);
  const int last = kGrassSize - 1;
  auto mix = [last](uint8_t top, uint8_t bottom, int y) {
    return static_cast<uint8_t>(RoundEven(top + (bottom - top) * static_cast<double>(y) / last));
  };
  for (int y = 0; y < kGrassSize; ++y)
    FillRect(p, 0, y, kGrassSize, y + 1,
             {mix(kGrassTopGreen.r, kGrassGreen.r, y), mix(kGrassTopGreen.g, kGrassGreen.g, y),
              mix(kGrassTopGreen.b, kGrassGreen.b, y)});
  AddNoise(p, kTextureNoise, random);
  return p;
}

Picture MakeBoxSidePicture(Random& random) { return MakeLabelPicture("", kBoxSize, random); }

Picture MakeLabelPicture(const std::string& text, int size, Random& random) {
  Picture p = MakeFilledPicture(size, size, kTextureWhite);
  AddNoise(p, kTextureNoise, random);
  if (text.empty() || size <= 0) return p;
  TextCanvas canvas(p, kBoxFontName, TextPoints(size));
  const TextCanvas::Ink ink = canvas.Measure(text);
  const int w = RoundEven(ink.width), h = RoundEven(ink.height), half = size / 2;
  const int x = (size - w) / 2, y = (half - h) / 2 + half;
  canvas.Draw(text, x - ink.left, y - ink.top);
  canvas.Finish(p);
  return p;
}

}  // namespace kv
