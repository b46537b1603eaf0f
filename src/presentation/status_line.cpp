// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "presentation/status_line.h"

#include <algorithm>

#include "game/match.h"
#include "presentation/floating_messages.h"
#include "scene/scene.h"
#include "util/translate.h"

namespace kv {

namespace {

// The status text is this share of the messages' size: it stays out of the way.
constexpr float kTextShare = 0.5f;
// The sheet's capitals are this many pixels tall; the status line's are
// drawn at least this tall.
constexpr float kSheetCapitalPixels = 27, kLeastCapitalPixels = 12;
// Rows advance by this share of a glyph cell: the sheet's cells have room to spare.
constexpr float kRowShare = 0.8f;
// The meter: so many glyph advances long, this share of a cell high.
constexpr float kMeterGlyphs = 16, kMeterHeightShare = 0.4f;
constexpr float kMeterPadShare = 0.15f, kMarkShare = 0.2f;

constexpr Color kMeterBack{0, 0, 0, 0.55f};
constexpr Color kHoldZone{0.35f, 0.05f, 0.05f, 0.7f};
constexpr Color kStrengthFill{1, 0.78f, 0.2f, 0.95f};
constexpr Color kHoldFill{0.95f, 0.2f, 0.1f, 0.95f};
constexpr Color kFullMark{1, 1, 1, 1};
constexpr Color kDropMark{1, 0.15f, 0.1f, 1};

HudLine LeftAlignedLine(const std::string& text, float left, float top, float sx, float sy) {
  // A line is placed by its centre.
  return ToHudLine({text, left + FloatingMessages::TextWidth(text.size()) * sx / 2, top, sx, sy});
}

void AddMeter(Hud& hud, DrawReading draw, float left, float top, float width, float height) {
  constexpr float kWhole = Match::kDrawSeconds + Match::kHoldSeconds;
  const float full = width * Match::kDrawSeconds / kWhole;  // full strength is reached here
  const float pad = height * kMeterPadShare, mark = std::max(1.0f, height * kMarkShare);
  hud.bars.push_back({left - pad, top - pad, width + 2 * pad, height + 2 * pad, kMeterBack});
  // Past full strength the draw is only held, and dropped at the end.
  hud.bars.push_back({left + full, top, width - full, height, kHoldZone});
  float strength = std::clamp(draw.strength, 0.0f, 1.0f);
  hud.bars.push_back({left, top, full * strength, height, kStrengthFill});
  if (draw.seconds > Match::kDrawSeconds) {
    float held = std::min((draw.seconds - Match::kDrawSeconds) / Match::kHoldSeconds, 1.0f);
    hud.bars.push_back({left + full, top, (width - full) * held, height, kHoldFill});
  }
  hud.bars.push_back({left + full - mark / 2, top - pad, mark, height + 2 * pad, kFullMark});
  hud.bars.push_back({left + width - mark, top - 2 * pad, 2 * mark, height + 4 * pad, kDropMark});
}

}  // namespace

// TRANSLATORS: "red" and "white" name the colour of a side's men (plural).
std::string SideColourName(Side side) {
  return side == Side::Black ? ShownText("red") : ShownText("white");
}

std::string SideToPlayText(Side side) {
  return side == Side::Black ? ShownText("Red to play") : ShownText("White to play");
}

std::vector<std::string> StatusLines(const MatchState& match, MenOnDesk onDesk, bool paused,
                                     const std::string& opponent, bool computerThinking,
                                     std::optional<Side> ownSide) {
  std::vector<std::string> lines;
  if (paused) lines.push_back(ShownText("paused"));
  if (match.over) return lines;
  std::string colour = " (" + SideColourName(match.toMove) + ")";
  if (!match.rules.computerSide) {
    // Two people: each side by its colour, red first; over the network the
    // player's own turn or the friend's.
    if (ownSide)
      lines.push_back(
          (match.toMove == *ownSide ? ShownText("Your turn") : ShownText("Your friend's turn")) +
          colour);
    else
      lines.push_back(SideToPlayText(match.toMove));
    auto pair = [](int red, int white) {
      return SideColourName(Side::Black) + ' ' + std::to_string(red) + ", " +
             SideColourName(Side::White) + ' ' + std::to_string(white);
    };
    lines.push_back(ShownText("on the desk:") + ' ' + pair(onDesk.black, onDesk.white) + "   " +
                    ShownText("lines:") + ' ' + pair(match.blackLine, match.whiteLine));
  } else {
    Side computer = *match.rules.computerSide, person = Opposite(computer);
    lines.push_back(
        (match.toMove == person ? ShownText("Your turn") : ShownText("Computer's turn")) + colour);
    auto pair = [](int person, int computer) {
      return ShownText("you") + ' ' + std::to_string(person) + ", " + ShownText("AI") + ' ' +
             std::to_string(computer);
    };
    lines.push_back(ShownText("on the desk:") + ' ' + pair(onDesk.Of(person), onDesk.Of(computer)) +
                    "   " + ShownText("lines:") + ' ' +
                    pair(match.Line(person), match.Line(computer)));
  }
  // The opponent beside the turn: the block stays two lines high, clear of
  // the help's last line.
  if (!opponent.empty()) lines[lines.size() - 2] += "   " + opponent;
  if (computerThinking) lines.push_back(ShownText("Computer is thinking"));
  return lines;
}

void AddStatusToHud(Hud& hud, const FloatingMessages& messages,
                    const std::vector<std::string>& lines, std::optional<DrawReading> draw) {
  // One scale both ways, so the letters keep their shape whatever the window's.
  float sx = std::min(messages.textScale[0], messages.textScale[1]) * kTextShare;
  // In a small view no smaller than can be read, as long as the widest line
  // still fits in the view with a half cell's margin each side.
  size_t widest = 0;
  for (const std::string& l : lines) widest = std::max(widest, l.size());
  const float fits =
      static_cast<float>(messages.refWidth) /
      (static_cast<float>(FloatingMessages::TextWidth(widest)) + FloatingMessages::kGlyphHeight);
  sx = std::max(sx, std::min(kLeastCapitalPixels / kSheetCapitalPixels, fits));
  const float sy = sx;
  const float cell = FloatingMessages::kGlyphHeight * sy, row = cell * kRowShare;
  const float margin = cell / 2;
  float top = messages.refHeight - margin - cell - row * (static_cast<float>(lines.size()) - 1);
  if (lines.empty()) top = messages.refHeight - margin;
  for (size_t i = 0; i < lines.size(); ++i)
    hud.lines.push_back(LeftAlignedLine(lines[i], margin, top + row * i, sx, sy));
  if (!draw) return;
  const float height = cell * kMeterHeightShare;
  const float width = kMeterGlyphs * FloatingMessages::kGlyphAdvance * sx;
  AddMeter(hud, *draw, margin, top - margin / 2 - height, width, height);
}

}  // namespace kv
