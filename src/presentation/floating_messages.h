// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// The queue of floating announcement lines: each waits near the top of the
// view, then rises and leaves past the top edge. Lines are laid out in view
// pixels; their rows and columns follow the window, and the text is scaled
// alike in both directions, so letters keep their shape at any window shape.
#include <functional>
#include <string>
#include <vector>

namespace kv {

struct HudLine;

struct MessageLine {
  std::string text;    // cp1251 bytes; may be empty (takes a row, draws nothing)
  float x = 0, y = 0;  // horizontal centre and top edge, pixels, y down
  float sx = 1, sy = 1, sz = 1;
  float hold = 0;  // seconds left to wait; negative once rising
  int group = 0;   // what the line belongs to (help, credits), to take it away again
};

class FloatingMessages {
 public:
  // Glyph cells of the font sheet, and the advance of every character.
  static constexpr int kGlyphWidth = 32, kGlyphHeight = 49, kGlyphAdvance = 33;

  // The view size the design sizes are given for.
  static constexpr int kDesignWidth = 640, kDesignHeight = 480;
  // The room kept free at each side and below a block of lines, as a share of the view.
  static constexpr float kMargin = 0.04f;

  // Appends a line (cp1251), held holdTime seconds, or as long as given.
  void AddMessage(const std::string& text) { AddMessage(text, holdTime); }
  void AddMessage(const std::string& text, float hold);
  void ClearMessages() { lines_.clear(); }
  // Takes away the lines of a group; returns how many there were.
  int RemoveGroup(int group);
  int MessageCount() const { return static_cast<int>(lines_.size()); }
  const std::vector<MessageLine>& Lines() const { return lines_; }
  // Rescales the layout to a view of width x height pixels; an empty view is ignored.
  void ResizeMessages(int width, int height);
  // The factor the design sizes are scaled by in a view of that size: the
  // smaller of the two ratios to the design view, and no more than lets the
  // widest line and the tallest block fit inside the margins.
  float UniformScale(int width, int height) const;
  // A line in the messages' style that stays where it is put: centred, its
  // top at row (a share of the view's height), its letters a share of the
  // messages' size.
  MessageLine StillLine(const std::string& text, float row, float share) const;
  // Holds count down, released lines rise and leave; runs while paused too.
  void Update(double dt);

  // Glyph number of a cp1251 byte in the font sheet, or -1 for none.
  static int GlyphIndex(unsigned char c);
  // Width in pixels of a line of n characters before scaling.
  static int TextWidth(size_t n) { return n ? static_cast<int>(n) * kGlyphAdvance - 1 : 0; }

  // The text's scale and line spacing in the design view; the view's size
  // derives textScale and lineSpacing from them at each resize.
  float designScale = 1.0f, designSpacing = 20.0f;
  // The widest line (characters) and the tallest block (lines, from the
  // start row down) that must fit in the view; 0 sets no bound.
  int fitColumns = 0, fitRows = 0;

  // Settings; a change affects only lines added afterwards.
  int refWidth = kDesignWidth, refHeight = kDesignHeight;  // the view the layout is for
  float startColumn = 0.5f;
  float startRow = 0.25f;
  float textScale[3] = {1, 1, 1};
  float lineSpacing = 20.0f;
  int group = 0;
  float holdTime = 10.0f;
  float holdStep = 0.4f;
  float riseFactor = 0.5f;
  float riseSpeed = 0.5f;

  // Told of every new line (the headless run prints them).
  std::function<void(const std::string&)> onMessage;

 private:
  std::vector<MessageLine> lines_;
};

// The line as the view draws it: glyph numbers at its place and scale.
HudLine ToHudLine(const MessageLine& line);

}  // namespace kv
