// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "presentation/menu_view.h"

#include <algorithm>

#include "presentation/floating_messages.h"
#include "scene/scene.h"

namespace kv {

namespace {

// Sizes in glyph cells of the text's own scale: the title is larger, the note
// smaller; items stand further apart than the text's lines, for their bars.
constexpr float kTitleShare = 1.25f, kNoteShare = 0.75f;
constexpr float kTextRow = 1.1f, kItemRow = 1.55f, kTitleRow = 1.8f, kGap = 0.6f;
// The page fills at most this share of the view; its letters are no larger
// than at this share of the view's height (a page of few items stays modest).
constexpr float kFill = 0.9f, kLargestGlyph = 1.0f / 11;
// Room around the focused item's words, in glyph advances and cell heights.
constexpr float kBarPadX = 0.8f, kBarPadY = 0.2f;

constexpr Color kBackdrop{0.01f, 0.02f, 0.06f, 0.62f};
constexpr Color kPanel{0, 0, 0, 0.35f};
constexpr Color kFocusBar{0.62f, 0.08f, 0.04f, 0.85f};
constexpr Color kFocusEdge{1, 0.78f, 0.2f, 0.9f};

constexpr float kCellW = FloatingMessages::kGlyphAdvance;
constexpr float kCellH = FloatingMessages::kGlyphHeight;

float Width(const std::string& s, float scale) {
  return FloatingMessages::TextWidth(s.size()) * scale;
}

void AddLine(Hud& hud, const std::string& text, float centre, float top, float scale) {
  hud.lines.push_back(ToHudLine({text, centre, top, scale, scale}));
}

}  // namespace

std::vector<MenuBox> AddMenuToHud(Hud& hud, const MenuLook& look, int width, int height) {
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  hud.bars.push_back({0, 0, w, h, kBackdrop});

  // The page's height and widest line in units of the text's scale.
  float rows = look.title.empty() ? 0 : kTitleRow * kTitleShare;
  if (!look.text.empty()) rows += kTextRow * look.text.size() + kGap;
  rows += kItemRow * look.items.size();
  size_t noteColumns = 0;
  for (const std::string& n : look.notes) noteColumns = std::max(noteColumns, n.size());
  if (noteColumns > 0) rows += kGap + kTextRow * kNoteShare;
  size_t textColumns = 0;
  for (const std::string& l : look.text) textColumns = std::max(textColumns, l.size());
  float columns = std::max(
      {look.title.size() * kTitleShare, static_cast<float>(textColumns), noteColumns * kNoteShare});
  for (const std::string& item : look.items)
    columns = std::max(columns, static_cast<float>(item.size()) + 2 * kBarPadX);

  float scale = h * kLargestGlyph / kCellH;
  if (rows > 0) scale = std::min(scale, kFill * h / (rows * kCellH));
  if (columns > 0) scale = std::min(scale, kFill * w / (columns * kCellW));

  const float centre = w / 2, cell = kCellH * scale;
  const float pageHeight = rows * cell;
  float top = (h - pageHeight) / 2;
  float panelWidth = std::min(w, (columns + 2) * kCellW * scale);
  hud.bars.push_back(
      {centre - panelWidth / 2, top - cell / 2, panelWidth, pageHeight + cell, kPanel});

  if (!look.title.empty()) {
    AddLine(hud, look.title, centre, top, scale * kTitleShare);
    top += kTitleRow * kTitleShare * cell;
  }
  if (!look.text.empty()) {
    // A block of lines keeps its left edge: each is padded to the longest.
    for (const std::string& l : look.text) {
      AddLine(hud, l + std::string(textColumns - l.size(), ' '), centre, top, scale);
      top += kTextRow * cell;
    }
    top += kGap * cell;
  }
  std::vector<MenuBox> boxes;
  for (size_t i = 0; i < look.items.size(); ++i) {
    const std::string& item = look.items[i];
    float half = Width(item, scale) / 2 + kBarPadX * kCellW * scale;
    MenuBox box{centre - half, top - kBarPadY * cell, centre + half, top + (1 + kBarPadY) * cell};
    if (static_cast<int>(i) == look.focus) {
      float edge = std::max(1.0f, cell * 0.06f);
      hud.bars.push_back({box.left - edge, box.top - edge, box.right - box.left + 2 * edge,
                          box.bottom - box.top + 2 * edge, kFocusEdge});
      hud.bars.push_back(
          {box.left, box.top, box.right - box.left, box.bottom - box.top, kFocusBar});
    }
    AddLine(hud, item, centre, top, scale);
    boxes.push_back(box);
    top += kItemRow * cell;
  }
  if (look.focus >= 0 && static_cast<size_t>(look.focus) < look.notes.size())
    AddLine(hud, look.notes[look.focus], centre, top + kGap * cell, scale * kNoteShare);
  return boxes;
}

int MenuItemAt(const std::vector<MenuBox>& boxes, float x, float y) {
  for (size_t i = 0; i < boxes.size(); ++i)
    if (boxes[i].Holds(x, y)) return static_cast<int>(i);
  return -1;
}

}  // namespace kv
