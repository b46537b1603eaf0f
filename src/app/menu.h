// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// The menu: pages of items over the dimmed scene, for the mouse (hover and
// click; the right button goes back), the keys (arrows, Return, Esc back) and a
// game controller (the pad's cross, A, B; Start closes). It opens at the start
// of a run and with Esc; while it is open the match waits, except over the
// network, where the other machine's clock runs on. Its items do what their
// shortcut keys do, so the keys and the menu cannot disagree.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace kv {

class Game;
struct Hud;
struct MenuBox;

class Menu {
 public:
  enum class Page { Main, Opponent, Settings, Statistics, Rules, Credits, Question };

  explicit Menu(Game& game) : game_(game) {}

  bool IsOpen() const { return open_; }
  // Opens on the main page, its first item in focus.
  void Open();
  void Close();
  // Asks a question before something that cannot be undone: yes does it, no
  // (or Esc) goes back to where the menu was, or closes it.
  void Ask(const char* question, std::function<void()> yes);

  // The open menu takes every input it is offered but the window's own and
  // the shortcut keys' releases; true when it took it.
  bool Offer(const Event& e);

  // What checks read: the page and its items by stable English names, the
  // focused item's, and the page's lines as shown (UTF-8).
  const char* PageId() const;
  std::vector<std::string> ItemIds();
  std::string FocusId();
  std::vector<std::string> TextLines();

  // Adds the open menu to the view's overlay.
  void AddToHud(Hud& hud, int width, int height);

 private:
  struct Item {
    const char* id;
    std::string label;                   // cp1251
    std::function<void()> act;           // Return, a click, A
    std::function<void(int)> step = {};  // Left/Right; none: they do nothing
    std::string note = {};               // cp1251, shown while the item is in focus
  };
  struct Content {
    std::string title;              // cp1251
    std::vector<std::string> text;  // cp1251
    std::vector<Item> items;
  };
  // The page as the game stands now.
  Content Build();
  Content BuildMain();
  Content BuildOpponent();
  Content BuildSettings();
  Content BuildStatistics();
  Content BuildRules();
  Content BuildCredits();
  Content BuildQuestion();

  std::vector<MenuBox> LayOut(const Content& c, Hud& hud, int width, int height) const;
  // The item under the pointer, or -1.
  int ItemAt(const Content& c, int x, int y) const;
  bool Key(const std::string& key, bool down);
  bool Pad(const std::string& button, bool down);
  void MoveFocus(int step);
  void Activate();
  void Step(int step);
  void Back();
  void Show(Page page, const char* focus = nullptr);
  int FocusIndex(const Content& page) const;
  // Starts a new match, asking first when one is under way.
  void NewMatch();
  void Quit();

  Game& game_;
  bool open_ = false;
  Page page_ = Page::Main;
  std::string focus_;             // the focused item's id
  std::optional<Point> pointer_;  // where the pointer was last seen over the open menu
  // The mouse button's press was the menu's: so is its release.
  bool mouseHeld_ = false;
  // The question's text and answer, and where the menu was when it was asked.
  const char* question_ = nullptr;
  std::function<void()> yes_;
  Page askedFrom_ = Page::Main;
  bool askedOpen_ = false;
  size_t statisticsShown_ = 0, rulesShown_ = 0;
};

}  // namespace kv
