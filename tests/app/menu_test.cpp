// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The menu: keys and the mouse move through its pages, its questions guard
// what cannot be undone, and the match waits under it.
#include <gtest/gtest.h>

#include <sstream>

#include "game_fixture.h"
#include "presentation/floating_messages.h"
#include "presentation/menu_view.h"
#include "scene/scene.h"
#include "util/cp1251.h"

namespace kv {
namespace {

struct MenuPlay : ::testing::Test {
  test::StartedGame started;
  Game& game = started.game;
  // A key pressed and let go in one frame, as a script's key does.
  void Press(const std::string& key, KeyModifiers mods = {}) {
    started.platform.InjectEvent(KeyDownEvent{key, mods});
    started.platform.InjectEvent(KeyUpEvent{key, mods});
    started.RunFrames(1);
  }
  void Keys(const std::vector<std::string>& keys) {
    for (const std::string& k : keys) Press(k);
  }
};

TEST_F(MenuPlay, KeysMoveThroughThePages) {
  struct Case {
    bool underWay;  // a match is being played when the menu opens
    std::vector<std::string> keys;
    const char* page;  // none: closed
    const char* focus;
  };
  const Case cases[] = {
      {false, {}, "main", "new_match"},
      {true, {}, "main", "resume"},
      {false, {"Down"}, "main", "opponent"},
      {false, {"Up"}, "main", "quit"},                    // round from the top
      {false, {"Down", "Return"}, "opponent", "normal"},  // the one chosen is in focus
      {false, {"Down", "Return", "Up", "Return"}, "main", "opponent"},
      {false, {"Down", "Return", "Escape"}, "main", "opponent"},
      {false, {"Down", "Down", "Return"}, "settings", "tree"},
      {false, {"Down", "Down", "Down", "Return"}, "statistics", "record"},
      {false, {"Down", "Down", "Down", "Down", "Return"}, "rules", "next"},
      {false, {"Down", "Down", "Down", "Down", "Return", "Right", "Right"}, "rules", "next"},
      {false, {"Down", "Down", "Down", "Down", "Return", "Right", "Left", "Left"}, "rules", "next"},
      {false, {"Up", "Up", "Return"}, "credits", "back"},
      {false, {"Up", "Up", "Return", "Return"}, "main", "credits"},
      {false, {"Escape"}, nullptr, nullptr},
      {true, {"Return"}, nullptr, nullptr},                    // resume
      {true, {"Down", "Return"}, "question", "no"},            // a new match asks first
      {true, {"Down", "Return", "Return"}, "main", "resume"},  // no: back where it was
      {true, {"Up", "Return", "Escape"}, "main", "resume"},    // Esc answers no
      {false, {"Up", "Return"}, nullptr, nullptr},             // nothing to lose: quits
  };
  for (const Case& c : cases) {
    test::StartedGame fresh;
    Game& g = fresh.game;
    if (c.underWay) g.StartNewMatch();
    g.menu.Open();
    for (const std::string& k : c.keys) {
      fresh.platform.InjectEvent(KeyDownEvent{k, {}});
      fresh.platform.InjectEvent(KeyUpEvent{k, {}});
      fresh.RunFrames(1);
    }
    std::string keys;
    for (const std::string& k : c.keys) keys += k + " ";
    ASSERT_EQ(g.menu.IsOpen(), c.page != nullptr) << keys;
    if (!c.page) continue;
    EXPECT_STREQ(g.menu.PageId(), c.page) << keys;
    EXPECT_EQ(g.menu.FocusId(), c.focus) << keys;
  }
}

TEST_F(MenuPlay, QuestionsGuardTheMatchUnderWay) {
  game.StartNewMatch();
  started.RunSeconds(1);
  // Yes to a new match: the red button sinks and a new match begins.
  game.menu.Open();
  Keys({"Down", "Return", "Up", "Return"});
  EXPECT_FALSE(game.menu.IsOpen());
  EXPECT_FALSE(game.keys.QuitAsked());
  // Quit asks too; yes ends the run.
  game.menu.Open();
  Keys({"Up", "Return"});
  ASSERT_STREQ(game.menu.PageId(), "question");
  EXPECT_FALSE(game.keys.QuitAsked());
  Keys({"Up", "Return"});
  EXPECT_TRUE(game.keys.QuitAsked());
}

TEST_F(MenuPlay, EnterAndTheRedButtonAskBeforeAMatchIsGivenUp) {
  game.StartNewMatch();
  started.RunSeconds(1);
  Press("Return");
  ASSERT_TRUE(game.menu.IsOpen());
  EXPECT_STREQ(game.menu.PageId(), "question");
  Press("Escape");  // no
  EXPECT_FALSE(game.menu.IsOpen());
  EXPECT_TRUE(game.MatchUnderWay());
  // The press that closed the menu is not Enter again on its release.
  started.RunSeconds(1);
  EXPECT_FALSE(game.menu.IsOpen());
  // A format before the menu: Enter mid-match does nothing, as it did.
  game.features.menu = false;
  Press("Return");
  EXPECT_FALSE(game.menu.IsOpen());
}

TEST_F(MenuPlay, EscOpensTheMenuAndTheMatchWaitsUnderIt) {
  game.StartNewMatch();
  started.RunSeconds(3);
  SceneObject& side = game.HomeSide() == Side::Black ? game.desk.Black() : game.desk.White();
  game.scene.camera.target = &side.Child(3);
  game.seats.person.StrikeTarget(150, 1);
  started.RunFrames(2);
  Press("Escape");
  ASSERT_TRUE(game.menu.IsOpen());
  EXPECT_FALSE(game.keys.QuitAsked());
  const double simTime = game.physics.Time();
  const Vec3 where = side.Child(3).Position();
  started.RunSeconds(5);
  EXPECT_EQ(game.physics.Time(), simTime);
  EXPECT_EQ(side.Child(3).Position(), where);
  Press("Escape");
  EXPECT_FALSE(game.menu.IsOpen());
  started.RunFrames(2);
  EXPECT_GT(game.physics.Time(), simTime);
}

TEST_F(MenuPlay, TheMouseFocusesAndChoosesWhatItIsOver) {
  game.menu.Open();
  Hud hud;
  game.menu.AddToHud(hud, 640, 480);
  // The items' boxes are where their words are drawn: find "settings" by its line.
  auto ids = game.menu.ItemIds();
  auto at = std::find(ids.begin(), ids.end(), "settings");
  ASSERT_NE(at, ids.end());
  const int index = static_cast<int>(at - ids.begin());
  // The item lines follow the title's; each box holds its line's centre.
  const HudLine& line = hud.lines[1 + index];
  const int x = static_cast<int>(line.x), y = static_cast<int>(line.y + 10);
  // The pointer found resting there chooses nothing; moved onto the item, it does.
  started.platform.InjectEvent(MouseMoveEvent{x, y});
  started.RunFrames(1);
  EXPECT_EQ(game.menu.FocusId(), "new_match");
  started.platform.InjectEvent(MouseMoveEvent{x + 1, y});
  started.RunFrames(1);
  EXPECT_EQ(game.menu.FocusId(), "settings");
  started.platform.InjectEvent(MouseDownEvent{MouseButton::Left, x, y, {}});
  started.platform.InjectEvent(MouseUpEvent{MouseButton::Left, x, y, {}});
  started.RunFrames(1);
  EXPECT_STREQ(game.menu.PageId(), "settings");
  // The right button goes back; a click on no item does nothing.
  started.platform.InjectEvent(MouseDownEvent{MouseButton::Right, 1, 1, {}});
  started.platform.InjectEvent(MouseUpEvent{MouseButton::Right, 1, 1, {}});
  started.RunFrames(1);
  EXPECT_STREQ(game.menu.PageId(), "main");
  started.platform.InjectEvent(MouseDownEvent{MouseButton::Left, 1, 1, {}});
  started.platform.InjectEvent(MouseUpEvent{MouseButton::Left, 1, 1, {}});
  started.RunFrames(1);
  EXPECT_STREQ(game.menu.PageId(), "main");
  // Nothing reached the desk: no match began, no man was chosen.
  EXPECT_FALSE(game.MatchUnderWay());
}

TEST_F(MenuPlay, SettingsSwitchAsTheirKeysDo) {
  game.menu.Open();
  Keys({"Down", "Down", "Return"});
  ASSERT_EQ(game.menu.FocusId(), "tree");
  const bool tree = game.places.tree.visible;
  Press("Return");
  EXPECT_NE(game.places.tree.visible, tree);
  Press("Left");
  EXPECT_EQ(game.places.tree.visible, tree);
  // The shortcut works with the menu open, and the item shows it.
  Press("F2");
  EXPECT_NE(game.places.tree.visible, tree);
  EXPECT_STREQ(game.menu.PageId(), "settings");
}

TEST(MenuView, EveryPageFitsTheViewFromSmallToLarge) {
  MenuLook look{"TITLE", {}, {}, 1, {"", "A NOTE ON THE ITEM"}};
  for (int i = 0; i < 12; ++i) look.text.push_back(std::string(34, 'X'));
  for (int i = 0; i < 9; ++i) look.items.push_back("ITEM " + std::to_string(i) + ": VALUE  F10");
  const std::pair<int, int> sizes[] = {{640, 480}, {800, 450}, {1280, 800}, {3840, 2160}};
  for (auto [w, h] : sizes) {
    Hud hud;
    std::vector<MenuBox> boxes = AddMenuToHud(hud, look, w, h);
    ASSERT_EQ(boxes.size(), look.items.size());
    for (const HudLine& l : hud.lines) {
      float width = FloatingMessages::TextWidth(l.glyphs.size()) * l.sx;
      EXPECT_GE(l.x - width / 2, 0) << w << "x" << h;
      EXPECT_LE(l.x + width / 2, w) << w << "x" << h;
      EXPECT_GE(l.y, 0);
      EXPECT_LE(l.y + FloatingMessages::kGlyphHeight * l.sy, h) << w << "x" << h;
    }
    // The page stays put whichever item is in focus: the pointer keeps to its item.
    MenuLook other = look;
    other.focus = 0;
    Hud moved;
    std::vector<MenuBox> again = AddMenuToHud(moved, other, w, h);
    for (size_t i = 0; i < boxes.size(); ++i) EXPECT_EQ(again[i].top, boxes[i].top);
    // The boxes do not overlap: a pointer is over one item at most.
    for (size_t i = 1; i < boxes.size(); ++i) EXPECT_LE(boxes[i - 1].bottom, boxes[i].top);
    EXPECT_EQ(MenuItemAt(boxes, (boxes[2].left + boxes[2].right) / 2, boxes[2].top + 1), 2);
    EXPECT_EQ(MenuItemAt(boxes, 0, 0), -1);
  }
}

}  // namespace
}  // namespace kv
