// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "presentation/floating_messages.h"

#include <algorithm>
#include <array>

#include "scene/scene.h"

namespace kv {

namespace {

// The font sheet's character ranges, applied in order; a later range wins
// for a character two of them contain.
struct GlyphRange {
  unsigned char first, last;
  int glyph;
};
constexpr GlyphRange kRanges[] = {
    {0x20, 0x20, 0},  {0x21, 0x2F, 1},  {0x30, 0x39, 16}, {0x3A, 0x3F, 26},
    {0x5B, 0x60, 32}, {0x61, 0x7A, 38}, {0x7B, 0x7F, 64}, {0xB8, 0xB8, 69},
    {0xE0, 0xFF, 70}, {0x41, 0x5B, 38}, {0xBF, 0xDF, 69}, {0xA8, 0xA9, 69},
};

constexpr std::array<int, 256> BuildGlyphTable() {
  std::array<int, 256> t{};
  for (int& g : t) g = -1;
  for (const GlyphRange& r : kRanges)
    for (int c = r.first; c <= r.last; ++c) t[c] = r.glyph + (c - r.first);
  return t;
}
constexpr std::array<int, 256> kGlyphs = BuildGlyphTable();

}  // namespace

int FloatingMessages::GlyphIndex(unsigned char c) { return kGlyphs[c]; }

void FloatingMessages::AddMessage(const std::string& text, float hold) {
  MessageLine line;
  line.text = text;
  line.sx = textScale[0];
  line.sy = textScale[1];
  line.sz = textScale[0];
  line.hold = hold;
  line.group = group;
  line.x = refWidth * startColumn;
  line.y = refHeight * startRow;
  if (!lines_.empty()) {
    const MessageLine& prev = lines_.back();
    // Below the newest line unless it has already risen past the start row.
    if (!(refHeight * startRow > prev.y + lineSpacing)) {
      line.y = prev.y + lineSpacing;
      if (line.hold - prev.hold < holdStep) line.hold = prev.hold + holdStep;
    }
  }
  lines_.push_back(std::move(line));
  if (onMessage) onMessage(text);
}

void FloatingMessages::Update(double dt) {
  for (MessageLine& l : lines_) {
    l.hold -= static_cast<float>(dt);
    if (l.hold < 0) l.y -= static_cast<float>(dt) * riseSpeed;
  }
  std::erase_if(lines_, [&](const MessageLine& l) { return l.hold < 0 && l.y < -lineSpacing; });
}

int FloatingMessages::RemoveGroup(int g) {
  return static_cast<int>(
      std::erase_if(lines_, [g](const MessageLine& l) { return l.group == g; }));
}

float FloatingMessages::UniformScale(int width, int height) const {
  float w = static_cast<float>(width), h = static_cast<float>(height);
  float u = std::min(w / kDesignWidth, h / kDesignHeight);
  if (fitColumns > 0)
    u = std::min(u, w * (1 - 2 * kMargin) / (TextWidth(fitColumns) * designScale));
  if (fitRows > 0) {
    float block = (fitRows - 1) * designSpacing + kGlyphHeight * designScale;
    u = std::min(u, h * (1 - startRow - kMargin) / block);
  }
  return u;
}

MessageLine FloatingMessages::StillLine(const std::string& text, float row, float share) const {
  MessageLine line;
  line.text = text;
  line.sx = line.sy = line.sz = textScale[0] * share;
  line.x = refWidth * startColumn;
  line.y = refHeight * row;
  return line;
}

void FloatingMessages::ResizeMessages(int width, int height) {
  // A minimised window reports an empty view; keep the old reference so the
  // next resize has something to divide by.
  if (width <= 0 || height <= 0) return;
  float fx = static_cast<float>(width) / refWidth, fy = static_cast<float>(height) / refHeight;
  float u = UniformScale(width, height), scale = designScale * u;
  // Lines already shown keep their rows and columns and take the new size.
  float ratio = textScale[0] > 0 ? scale / textScale[0] : 1;
  for (MessageLine& l : lines_) {
    l.x *= fx;
    l.y *= fy;
    l.sx *= ratio;
    l.sy *= ratio;
  }
  textScale[0] = textScale[1] = scale;
  textScale[2] = 0;
  lineSpacing = designSpacing * u;
  refWidth = width;
  refHeight = height;
  riseSpeed = height * riseFactor / 4;
}

HudLine ToHudLine(const MessageLine& line) {
  HudLine h{{}, line.x, line.y, line.sx, line.sy};
  for (unsigned char c : line.text)
    h.glyphs.push_back(static_cast<int16_t>(FloatingMessages::GlyphIndex(c)));
  return h;
}

}  // namespace kv
