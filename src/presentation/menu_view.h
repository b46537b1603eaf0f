// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// How a page of the menu looks: a title, a block of text, the items one under
// another with the focused one on a red bar, and a line on what the focused
// item does, in the messages' lettering over the dimmed view. The page is laid
// out afresh for every frame at the view's size, so it reads from the smallest
// window to the largest screen.
#include <string>
#include <vector>

namespace kv {

struct Hud;

struct MenuLook {
  std::string title;              // cp1251
  std::vector<std::string> text;  // cp1251, a left-aligned block under the title
  std::vector<std::string> items;
  int focus = -1;  // an index into items, or none
  // What each item does (cp1251, may be empty), shown under the items while
  // it is in focus. The page keeps its place whichever is in focus.
  std::vector<std::string> notes;
};

// Where an item was drawn, in view pixels (y down), for the mouse.
struct MenuBox {
  float left = 0, top = 0, right = 0, bottom = 0;
  bool Holds(float x, float y) const { return x >= left && x < right && y >= top && y < bottom; }
};

// Appends the page, over a backdrop that dims the whole view, to the HUD of a
// view of width x height pixels; returns each item's box.
std::vector<MenuBox> AddMenuToHud(Hud& hud, const MenuLook& look, int width, int height);

// The item under the pixel, or -1.
int MenuItemAt(const std::vector<MenuBox>& boxes, float x, float y);

}  // namespace kv
