// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// What the game does that older recordings were made without: a replay of
// one of them plays as it was played, with what came later left out.
#include <optional>

namespace kv {

struct RecordingFeatures {
  // The view keeping the desk, refused presses told why, the desk view at a
  // match's start and the keys Enter, Space, Esc, Ctrl+Q and Home (format 2).
  bool viewAids = true;
  // Ctrl+L switches the language (format 3).
  bool languageKey = true;
  // Tab chooses the opponent (format 4).
  bool opponentKey = true;
  // The keys play a hit: PageUp and PageDown choose a man, the arrows aim and
  // zoom, Space draws and strikes, Esc gives a draw up (format 6). Older
  // recordings hold no key presses, and their releases keep their meaning.
  bool keyboardPlay = true;
  // The front door (format 8): a menu opens at the start and with Esc, which
  // no longer quits; the red button and Enter ask before a match under way
  // is thrown away; refused presses and switched settings are said on screen
  // and stay up longer; the status line names turns as the player sees them.
  bool menu = true;
  // Tab goes round the network too: the run hosts or joins, or replays a
  // host's run. The network is then the first choice.
  bool networkKey = false;

  // For a run that replays a recording of this format, or none, and is on
  // the network or not.
  static RecordingFeatures For(std::optional<int> replayedFormat, bool network) {
    int format = replayedFormat.value_or(kNewest);
    return {format >= 2, format >= 3, format >= 4, format >= 6, format >= 8, network};
  }

 private:
  static constexpr int kNewest = 1 << 30;  // a run that replays nothing has every feature
};

}  // namespace kv
