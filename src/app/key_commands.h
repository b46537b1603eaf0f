// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// The keys' commands: function keys switch the scenery, sound, the intro and
// full screen, show help, statistics and credits and pause the game; Enter and
// Space start a match, Tab chooses the opponent, Esc and Ctrl+Q quit; typed
// code words switch the developer views.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace kv {

class FloatingMessages;
class Game;

// Rows of messages the F1 help takes: the tallest block the messages must fit.
int HelpLineCount();
// F1's list of keys and F12's credits, as shown (cp1251).
std::vector<std::string> KeyHelpLines();
std::vector<std::string> CreditsLines();

class KeyCommands {
 public:
  explicit KeyCommands(Game& game) : game_(game) {}

  void KeyReleased(const std::string& key, KeyModifiers mods);
  void CharTyped(char32_t c);
  // The person asked to quit and nothing keeps the run: the run ends after
  // this frame, as any run does.
  bool QuitAsked() const;
  // The run ends after this frame (Ctrl+Q, the menu's Quit).
  void QuitNow() { quit_ = QuitRequest::Now; }

 private:
  // Ctrl+L: English and Russian in turn; the line in the new language says so.
  void SwitchLanguage();
  // F2 to F7: the switch's new state on screen (English, marked).
  void SaySwitched(const char* text);
  // Esc: closes the help and the credits if they are shown, else opens the
  // menu (a recording made before the menu: quits once the running hit has
  // come to rest).
  void CloseOrQuit();
  // A block of floating messages in a group of its own (the help, the
  // credits, the statistics), with its own hold and start row: shown, or
  // cleared when asked for again before its lock runs out.
  struct Panel {
    std::function<std::vector<std::string>()> lines;
    int group;
    float hold;
    std::optional<float> row;
    double lockSpan;
    // The rows of messages the block may take: more lines are drawn closer
    // and smaller to keep within them.
    std::optional<int> rows = std::nullopt;
    // Or the row (a share of the view's height) the block must end above.
    std::optional<float> bottom = std::nullopt;
  };
  void ShowPanel(const Panel& panel, double& lockUntil);
  // The share of the usual size and gaps that fits so many lines in the
  // height of so many rows; 1 when they fit anyway.
  static float Squeeze(const FloatingMessages& messages, int rows, size_t lines);
  // The same for a block that must end above the row bottom, from where its
  // first line goes now.
  static float SqueezeAbove(const FloatingMessages& messages, float bottom, size_t lines);
  // F1, F12: the help and the credits as floating messages.
  void ShowHelp();
  void ShowCredits();
  // F10: the statistics as floating messages.
  void ShowStatistics();

  Game& game_;
  // Help, credits and statistics cannot be called up again until these scene times.
  double helpLockUntil_ = 0, creditsLockUntil_ = 0, statisticsLockUntil_ = 0;
  enum class QuitRequest { None, AtRest, Now };
  QuitRequest quit_ = QuitRequest::None;
  std::u32string typedTail_;  // the last keys typed, for the code words
};

}  // namespace kv
