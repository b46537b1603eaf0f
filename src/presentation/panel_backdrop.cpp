// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "presentation/panel_backdrop.h"

#include <algorithm>
#include <map>

#include "presentation/floating_messages.h"
#include "scene/scene.h"

namespace kv {

namespace {

constexpr Color kBackdrop{0, 0, 0, 0.55f};
// Room around the letters, as a share of a line's glyph height.
constexpr float kPadShare = 0.3f;

struct Box {
  float left, top, right, bottom, pad;
};

}  // namespace

void AddPanelBackdrops(Hud& hud, const FloatingMessages& messages) {
  std::map<int, Box> boxes;  // by group, in a fixed order
  for (const MessageLine& l : messages.Lines()) {
    if (l.group == 0 || l.text.empty()) continue;
    const float half = FloatingMessages::TextWidth(l.text.size()) * l.sx / 2;
    const float height = FloatingMessages::kGlyphHeight * l.sy;
    Box line{l.x - half, l.y, l.x + half, l.y + height, height * kPadShare};
    auto [it, added] = boxes.try_emplace(l.group, line);
    if (added) continue;
    Box& b = it->second;
    b.left = std::min(b.left, line.left);
    b.top = std::min(b.top, line.top);
    b.right = std::max(b.right, line.right);
    b.bottom = std::max(b.bottom, line.bottom);
    b.pad = std::max(b.pad, line.pad);
  }
  for (const auto& [group, b] : boxes)
    hud.bars.push_back({b.left - b.pad, b.top - b.pad, b.right - b.left + 2 * b.pad,
                        b.bottom - b.top + 2 * b.pad, kBackdrop});
}

}  // namespace kv
