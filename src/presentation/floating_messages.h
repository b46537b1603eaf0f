// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// The queue of floating announcement lines: each waits near the top of the
// view, then rises and leaves past the top edge. Lines are laid out in view
// pixels relative to a reference size that follows the window.
#include <functional>
#include <string>
#include <vector>

namespace kv {

struct MessageLine {
  std::string text;    // cp1251 bytes; may be empty (takes a row, draws nothing)
  float x = 0, y = 0;  // horizontal centre and top edge, pixels, y down
  float sx = 1, sy = 1, sz = 1;
  float hold = 0;  // seconds left to wait; negative once rising
};

class FloatingMessages {
 public:
  // Glyph cells of the font sheet, and the advance of every character.
  static constexpr int kGlyphWidth = 32, kGlyphHeight = 49, kGlyphAdvance = 33;

  // Appends a line (cp1251).
  void AddMessage(const std::string& text);
  void ClearMessages() { lines_.clear(); }
  int MessageCount() const { return static_cast<int>(lines_.size()); }
  const std::vector<MessageLine>& Lines() const { return lines_; }
  // Rescales the layout to a view of width x height pixels; an empty view is ignored.
  void ResizeMessages(int width, int height);
  // Holds count down, released lines rise and leave; runs while paused too.
  void Update(double dt);

  // Glyph number of a cp1251 byte in the font sheet, or -1 for none.
  static int GlyphIndex(unsigned char c);
  // Width in pixels of a line of n characters before scaling.
  static int TextWidth(size_t n) { return n ? static_cast<int>(n) * kGlyphAdvance - 1 : 0; }

  // Settings; a change affects only lines added afterwards.
  int refWidth = 640, refHeight = 480;
  float startColumn = 0.5f;
  float startRow = 0.25f;
  float textScale[3] = {1, 1, 1};
  float lineSpacing = 20.0f;
  float holdTime = 10.0f;
  float holdStep = 0.4f;
  float riseFactor = 0.5f;
  float riseSpeed = 0.5f;

  // Told of every new line (the headless run prints them).
  std::function<void(const std::string&)> onMessage;

 private:
  std::vector<MessageLine> lines_;
};

}  // namespace kv
