// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "app/menu.h"

#include <algorithm>
#include <iterator>
#include <set>

#include "app/game.h"
#include "app/player_files.h"
#include "presentation/menu_view.h"
#include "presentation/rules_text.h"
#include "presentation/statistics_lines.h"
#include "util/cp1251.h"
#include "util/overloaded.h"
#include "util/translate.h"

namespace kv {

namespace {

// The opponents the player chooses among, in the level key's order.
const Opponent kOpponents[] = {Opponent::Easy, Opponent::Normal, Opponent::Hard,
                               Opponent::TwoPlayers};

// The note is returned in English, only marked for translation; BuildOpponent puts it through
// ShownText when it builds the page.
const char* OpponentNote(Opponent o) {
  if (o == Opponent::Easy) return MarkText("The computer aims roughly: a start");
  if (o == Opponent::Normal) return MarkText("The computer aims well");
  if (o == Opponent::Hard) return MarkText("The computer tries its hits first");
  return MarkText("Two people take turns at this machine");
}

std::string OnOff(bool on) { return ShownText(on ? MarkText("on") : MarkText("off")); }

// "Label: value   key": the label and the key translated, the value as given.
std::string Labelled(const char* label, const std::string& value, const char* key = nullptr) {
  // With "Sound", "on" and "F7" the row reads "Sound: on  F7". An empty value leaves out the colon
  // too, as in "New match  Enter", and the key's name is added just as given.
  std::string s = ShownText(label);
  if (!value.empty()) s += ": " + value;
  if (key) s += std::string("  ") + key;
  return s;
}

}  // namespace

void Menu::Open() {
  open_ = true;
  // With no pointer position known, the first mouse move after opening only records where the
  // pointer is and cannot take the focus from the first item.
  pointer_.reset();
  game_.state.menuOpen = true;
  Show(Page::Main);
}

// open_ and the game's menuOpen must change together, here as in Open and Ask. mouseHeld_ is left
// alone, because the press that closed the menu still has its release to come.
void Menu::Close() {
  open_ = false;
  game_.state.menuOpen = false;
  page_ = Page::Main;
}

void Menu::Ask(const char* question, std::function<void()> yes) {
  // Where the question came from is saved before open_ and page_ are overwritten. Back needs both:
  // a question asked over a closed menu closes it again, one asked from a page returns there.
  askedOpen_ = open_;
  askedFrom_ = page_;
  question_ = question;
  yes_ = std::move(yes);
  open_ = true;
  game_.state.menuOpen = true;
  // The focus starts on "no", so a hasty Enter or Space does not give up a match.
  Show(Page::Question, "no");
}

// The page is set before Build, which builds whatever page_ names. A given focus is taken without
// a check, since FocusIndex copes with an id the page lacks; with none given, the first item gets
// the focus.
void Menu::Show(Page page, const char* focus) {
  page_ = page;
  focus_ = focus ? focus : "";
  if (focus) return;
  Content c = Build();
  focus_ = c.items.empty() ? "" : c.items.front().id;
}

// The focus is kept as an id because pages are rebuilt for every use and their items come and go.
// When the id is gone the first item stands in: turning to the last page of the rules removes
// "next", and the focus falls on "previous". An empty page gives -1, which callers must check
// before indexing.
int Menu::FocusIndex(const Content& page) const {
  for (size_t i = 0; i < page.items.size(); ++i)
    if (focus_ == page.items[i].id) return static_cast<int>(i);
  return page.items.empty() ? -1 : 0;
}

// Nothing is cached: each call makes the page from the game's present state, so a label follows a
// switch or a change of language by itself. The actions run later, so they may hold the menu, the
// game's own objects or copies, but no reference to a builder's locals.
Menu::Content Menu::Build() {
  switch (page_) {
    case Page::Main: return BuildMain();
    case Page::Opponent: return BuildOpponent();
    case Page::Settings: return BuildSettings();
    case Page::Statistics: return BuildStatistics();
    case Page::Rules: return BuildRules();
    case Page::Credits: return BuildCredits();
    case Page::Question: return BuildQuestion();
  }
  return {};
}

Menu::Content Menu::BuildMain() {
  Game& g = game_;
  Content c{"Kolvesh3D", {}, {}};  // the name is the same in every language
  // "resume" is there only during a match and comes first, so it gets the focus when the menu
  // opens; otherwise "new_match" does.
  if (g.MatchUnderWay())
    c.items.push_back({"resume",
                       ShownText(MarkText("Resume")),
                       [this] { Close(); },
                       {},
                       ShownText(MarkText("Back to the match"))});
  c.items.push_back({"new_match",
                     Labelled(MarkText("New match"), "", "Enter"),
                     [this] { NewMatch(); },
                     {},
                     ShownText(MarkText("The red button on the island does it too"))});
  c.items.push_back({"opponent",
                     Labelled(MarkText("Opponent"), OpponentText(g.seats.chosen), "Tab"),
                     [this] { Show(Page::Opponent, OpponentName(game_.seats.chosen)); }});
  c.items.push_back(
      {"settings", ShownText(MarkText("Settings")), [this] { Show(Page::Settings); }});
  c.items.push_back(
      {"statistics", Labelled(MarkText("Statistics"), "", "F10"), [this] {
         // The record of the opponent chosen comes first.
         auto at = std::find(std::begin(kOpponents), std::end(kOpponents), game_.seats.chosen);
         // A chosen opponent that is not in the list falls back to index 1, the Normal one.
         statisticsShown_ =
             at == std::end(kOpponents) ? 1 : static_cast<size_t>(at - std::begin(kOpponents));
         Show(Page::Statistics);
       }});
  c.items.push_back({"rules", ShownText(MarkText("How to play")), [this] {
                       // The rules open at their first page each time; the page reached is not
                       // kept from the last visit.
                       rulesShown_ = 0;
                       Show(Page::Rules);
                     }});
  c.items.push_back(
      {"credits", Labelled(MarkText("Credits"), "", "F12"), [this] { Show(Page::Credits); }});
  c.items.push_back({"quit", Labelled(MarkText("Quit"), "", "Ctrl+Q"), [this] { Quit(); }});
  return c;
}

Menu::Content Menu::BuildOpponent() {
  Content c{ShownText(MarkText("Opponent")), {}, {}};
  for (Opponent o : kOpponents) {
    std::string label = OpponentText(o);
    // The mark shows the present choice, while the focus may be on another row.
    if (o == game_.seats.chosen) label = "> " + label + " <";
    c.items.push_back({OpponentName(o),
                       label,
                       [this, o] {
                         // The choice is made before the main page is shown. The focus goes back
                         // to the row that led here, which then names the new opponent.
                         game_.opponentChoice.Choose(o);
                         Show(Page::Main, "opponent");
                       },
                       {},
                       ShownText(OpponentNote(o))});
  }
  c.items.push_back({"back", ShownText(MarkText("Back")), [this] { Back(); }});
  return c;
}

Menu::Content Menu::BuildSettings() {
  Game& g = game_;
  KeyCommands& keys = g.keys;
  // Each switch does what its key does, message and all.
  auto key = [&keys](const char* name) { return [&keys, name] { keys.KeyReleased(name, {}); }; };
  // Left and Right both flip a switch, so the direction is ignored. The key's action is copied
  // into the returned function; holding the local key by reference would leave it dangling once
  // the page is built.
  auto toggle = [&key](const char* name) {
    auto act = key(name);
    return [act](int) { act(); };
  };
  Content c{ShownText(MarkText("Settings")), {}, {}};
  // The state is read as the page is built, and the same key name serves for the label, for Enter
  // and for Left and Right, so the row and its shortcut cannot drift apart.
  auto add = [&](const char* id, const char* label, bool on, const char* name) {
    c.items.push_back({id, Labelled(label, OnOff(on), name), key(name), toggle(name)});
  };
  add("tree", MarkText("Tree"), g.places.tree.visible, "F2");
  // A scene without an ocean object has no row for it, as there is no state to read.
  if (g.scenery.ocean) add("ocean", MarkText("Ocean"), g.scenery.ocean->Enabled(), "F3");
  add("shadows", MarkText("Shadows"), g.places.deskTop.visible, "F4");
  add("torches", MarkText("Torches"), g.places.torch.visible, "F5");
  add("stars", MarkText("Stars"), g.places.skyDome.visible, "F6");
  add("sound", MarkText("Sound"), g.sound->Active(), "F7");
  add("status", MarkText("Status line"), g.state.statusShown, "F9");
  add("full_screen", MarkText("Full screen"), g.platform.IsFullScreen(), "F11");
  // The wheel turned away from the player: closer (the desktop's way) or farther.
  auto wheel = [&g] {
    // The saved setting is the opposite of the platform's flag, so the flag's old value is the
    // setting's new one. From "closer" the flag is true: reverseWheel is saved as true, the flag
    // becomes false, and the row then reads "farther".
    bool reversed = g.platform.WheelFlipped();
    g.RecordSetting([reversed](Settings& s) { s.reverseWheel = reversed; });
    g.platform.SetWheelFlipped(!reversed);
  };
  c.items.push_back(
      {"wheel",
       Labelled(MarkText("Wheel up"),
                ShownText(g.platform.WheelFlipped() ? MarkText("closer") : MarkText("farther"))),
       wheel, [wheel](int) { wheel(); }});
  // Goes through the key command as the switches do, with the modifiers of Ctrl+L rather than
  // none.
  auto language = [&keys] { keys.KeyReleased("L", {false, true, false}); };
  c.items.push_back({"language",
                     Labelled(MarkText("Language"), ShownText(MarkText("English")), "Ctrl+L"),
                     language, [language](int) { language(); }});
  c.items.push_back({"back", ShownText(MarkText("Back")), [this] { Back(); }});
  return c;
}

Menu::Content Menu::BuildStatistics() {
  Game& g = game_;
  statisticsShown_ %= std::size(kOpponents);
  Opponent o = kOpponents[statisticsShown_];
  PlayerFiles* files = g.files;
  Content c{ShownText(MarkText("Statistics")), {}, {}};
  // Without player files the page still opens, on empty statistics.
  c.text = StatisticsLines(files ? files->statistics.statistics() : Statistics{},
                           {StatisticsKey(o), OpponentText(o), o == Opponent::TwoPlayers});
  auto turn = [this](int step) {
    // The index is unsigned, so the list's size is added before the step: from 0, a step of -1
    // gives (0 + 4 - 1) % 4 = 3, the last opponent. This page goes round, unlike the rules.
    statisticsShown_ = (statisticsShown_ + std::size(kOpponents) + step) % std::size(kOpponents);
  };
  c.items.push_back({"record", "< " + OpponentText(o) + " >", [turn] { turn(1); }, turn,
                     ShownText(MarkText("Left, Right: another opponent"))});
  c.items.push_back({"back", ShownText(MarkText("Back")), [this] { Back(); }});
  return c;
}

Menu::Content Menu::BuildRules() {
  // The rules' pages, then the keys' list (F1's).
  const std::vector<RulesPage>& pages = RulesPages();
  // The list of keys counts as one more page after the rules, so an index equal to pages.size() is
  // valid and means that page.
  const size_t count = pages.size() + 1;
  rulesShown_ = std::min(rulesShown_, count - 1);
  Content c;
  if (rulesShown_ < pages.size()) {
    const RulesPage& page = pages[rulesShown_];
    c.title = ShownText(page.title);
    for (const char* line : page.lines) c.text.push_back(*line ? ShownText(line) : "");
  } else {
    c.title = ShownText(MarkText("Keys"));
    c.text = KeyHelpLines();
  }
  auto turn = [this, count](int step) {
    // Turning stops at both ends. The comparison adds 1 on the left instead of subtracting on the
    // right, and the index is tested before it is lowered, so it never passes below zero.
    if (step > 0 && rulesShown_ + 1 < count) ++rulesShown_;
    if (step < 0 && rulesShown_ > 0) --rulesShown_;
  };
  // Pages are counted from 1 for the reader: index 0 of five pages shows as " 1/5".
  std::string where = " " + std::to_string(rulesShown_ + 1) + "/" + std::to_string(count);
  if (rulesShown_ + 1 < count)
    c.items.push_back({"next", ShownText(MarkText("Next page")) + where, [turn] { turn(1); }, turn,
                       ShownText(MarkText("Left, Right: turn the pages"))});
  if (rulesShown_ > 0)
    c.items.push_back({"previous", ShownText(MarkText("Previous page")), [turn] { turn(-1); }, turn,
                       ShownText(MarkText("Left, Right: turn the pages"))});
  // "back" carries the page turn as well, so Left and Right work whichever item has the focus.
  c.items.push_back({"back", ShownText(MarkText("Back")), [this] { Back(); }, turn});
  return c;
}

Menu::Content Menu::BuildCredits() {
  Content c{ShownText(MarkText("Credits")), {}, {}};
  for (std::string& l : CreditsLines()) c.text.push_back(std::move(l));
  c.items.push_back({"back", ShownText(MarkText("Back")), [this] { Back(); }});
  return c;
}

Menu::Content Menu::BuildQuestion() {
  Content c{question_ ? ShownText(question_) : std::string(), {}, {}};
  c.items.push_back({"yes", ShownText(MarkText("Yes")), [this] {
                       // The action is moved out and yes_ emptied before it runs, so the member is
                       // free if the action asks a question of its own, and the same answer cannot
                       // run twice. The explicit null is needed because a moved-from std::function
                       // has no specified content. The menu closes first, so the action finds it
                       // already shut.
                       std::function<void()> yes = std::move(yes_);
                       yes_ = nullptr;
                       Close();
                       if (yes) yes();
                     }});
  c.items.push_back({"no", ShownText(MarkText("No")), [this] { Back(); }});
  return c;
}

void Menu::NewMatch() {
  // The action closes the menu itself, as it may run with no question asked. After a "yes" that is
  // a second Close, which only sets the same values again.
  auto start = [this] {
    Close();
    game_.PressStartButton(false);
  };
  if (game_.MatchUnderWay()) return Ask(MarkText("Give up the match under way?"), start);
  start();
}

void Menu::Quit() {
  auto quit = [this] { game_.keys.QuitNow(); };
  // No Close is needed on this path: "yes" closes the menu before it calls the action, and "no"
  // leads back to the page.
  if (game_.MatchUnderWay()) return Ask(MarkText("Quit, leaving the match under way?"), quit);
  Close();
  quit();
}

void Menu::MoveFocus(int step) {
  Content c = Build();
  if (c.items.empty()) return;
  int n = static_cast<int>(c.items.size());
  // Adding n keeps the sum from going negative: with three items, one step up from the first gives
  // (0 - 1 + 3) % 3 = 2, the last. Home relies on this too, stepping back by the focus's own index
  // to reach 0.
  focus_ = c.items[(FocusIndex(c) + step + n) % n].id;
}

// The page built here is a local copy that owns the function being called, so the action may close
// the menu or change the page while it runs.
void Menu::Activate() {
  Content c = Build();
  int i = FocusIndex(c);
  if (i >= 0 && c.items[i].act) c.items[i].act();
}

void Menu::Step(int step) {
  Content c = Build();
  int i = FocusIndex(c);
  // Items without a step function, such as "resume", ignore Left and Right.
  if (i >= 0 && c.items[i].step) c.items[i].step(step);
}

// One level up at a time. From a page the focus returns to the row that opened it; from the main
// page the menu closes. Leaving a question drops its action, so "no", Esc and the right button all
// refuse it alike.
void Menu::Back() {
  switch (page_) {
    case Page::Main: return Close();
    case Page::Question:
      yes_ = nullptr;
      if (!askedOpen_) return Close();
      return Show(askedFrom_);
    case Page::Opponent: return Show(Page::Main, "opponent");
    case Page::Settings: return Show(Page::Main, "settings");
    case Page::Statistics: return Show(Page::Main, "statistics");
    case Page::Rules: return Show(Page::Main, "rules");
    case Page::Credits: return Show(Page::Main, "credits");
  }
}

bool Menu::Key(const std::string& key, bool down) {
  // The menu's keys act on their release, as every key command does (and a
  // script's key is a release); the shortcut keys pass on to do their own.
  // Tab stays the opponent's shortcut.
  static const std::set<std::string> kMenuKeys = {
      "Up",     "Down",   "Left",     "Right", "Return", "Keypad Enter", "Space",
      "Escape", "PageUp", "PageDown", "Home",  "End",    "BackSpace"};
  if (!kMenuKeys.count(key)) return false;
  // The press is taken though it does nothing, so it does not go on to do something else beneath
  // the menu.
  if (down) return true;
  if (key == "Up")
    MoveFocus(-1);
  else if (key == "Down" || key == "Tab")
    MoveFocus(1);
  else if (key == "Home")
    MoveFocus(-static_cast<int>(FocusIndex(Build())));
  else if (key == "Left")
    Step(-1);
  else if (key == "Right")
    Step(1);
  else if (key == "Return" || key == "Keypad Enter" || key == "Space")
    Activate();
  else if (key == "Escape" || key == "BackSpace")
    Back();
  return true;
}

// Buttons act on release, as keys do, but every button is taken, also one with no use here. "b"
// goes back one level, while "start" closes the menu from whatever page it is on.
bool Menu::Pad(const std::string& button, bool down) {
  if (down) return true;
  if (button == "dpup")
    MoveFocus(-1);
  else if (button == "dpdown")
    MoveFocus(1);
  else if (button == "dpleft")
    Step(-1);
  else if (button == "dpright")
    Step(1);
  else if (button == "a")
    Activate();
  else if (button == "b")
    Back();
  else if (button == "start")
    Close();
  return true;
}

// Returns true when the menu has taken the event. While open it takes the mouse, the pad and typed
// text whole, and of the keys those that Key knows; a resize and a request to quit are left to the
// caller.
bool Menu::Offer(const Event& e) {
  // A release whose press the menu took is its own, also once the press closed it.
  if (std::holds_alternative<MouseUpEvent>(e) && mouseHeld_) {
    mouseHeld_ = false;
    return true;
  }
  if (!open_) return false;
  return std::visit(Overloaded{
                        [&](const KeyDownEvent& k) { return Key(k.key, true); },
                        [&](const KeyUpEvent& k) { return Key(k.key, false); },
                        [&](const PadButtonEvent& b) { return Pad(b.button, b.down); },
                        [&](const PadAxisEvent&) { return true; },
                        [&](const MouseMoveEvent& m) {
                          // A pointer that only came to rest over the menu (the
                          // window opening under it) chooses nothing: it must move.
                          Point at{m.x, m.y};
                          // If the first event after Open is at (300, 200), it is only recorded;
                          // one at (301, 200) then counts as a move and may shift the focus.
                          bool moved = pointer_ && (pointer_->x != at.x || pointer_->y != at.y);
                          pointer_ = at;
                          if (!moved) return true;
                          Content c = Build();
                          int i = ItemAt(c, m.x, m.y);
                          // A pointer between the items leaves the focus where it was.
                          if (i >= 0) focus_ = c.items[i].id;
                          return true;
                        },
                        [&](const MouseDownEvent& d) {
                          // Set before anything acts, for any button, because the press may close
                          // the menu and its release must still be recognised.
                          mouseHeld_ = true;
                          if (d.button == MouseButton::Right) {
                            Back();
                            return true;
                          }
                          if (d.button != MouseButton::Left) return true;
                          Content c = Build();
                          int i = ItemAt(c, d.x, d.y);
                          if (i < 0) return true;
                          focus_ = c.items[i].id;
                          Activate();
                          return true;
                        },
                        [&](const MouseUpEvent&) { return true; },
                        [&](const WheelEvent& w) {
                          // One event moves the focus by one item, however large its delta.
                          MoveFocus(w.delta > 0 ? -1 : 1);
                          return true;
                        },
                        [&](const TextEvent&) { return true; },
                        [&](const ResizeEvent&) { return false; },
                        [&](const QuitEvent&) { return false; },
                    },
                    e);
}

const char* Menu::PageId() const {
  switch (page_) {
    case Page::Main: return "main";
    case Page::Opponent: return "opponent";
    case Page::Settings: return "settings";
    case Page::Statistics: return "statistics";
    case Page::Rules: return "rules";
    case Page::Credits: return "credits";
    case Page::Question: return "question";
  }
  return "";
}

// The ids are the same in every language, unlike the labels, and come in the order shown.
std::vector<std::string> Menu::ItemIds() {
  std::vector<std::string> ids;
  for (const Item& i : Build().items) ids.push_back(i.id);
  return ids;
}

// Gives the item that really has the focus, after FocusIndex's fallback, rather than the stored
// id, which the page may no longer have.
std::string Menu::FocusId() {
  Content c = Build();
  int i = FocusIndex(c);
  return i < 0 ? "" : c.items[i].id;
}

// Page texts are held in cp1251 and converted here to UTF-8. The order is the title, the text, the
// items' labels and last the focused item's note, if it has one.
std::vector<std::string> Menu::TextLines() {
  Content c = Build();
  std::vector<std::string> lines{Cp1251ToUtf8(c.title)};
  for (const std::string& l : c.text) lines.push_back(Cp1251ToUtf8(l));
  for (const Item& i : c.items) lines.push_back(Cp1251ToUtf8(i.label));
  int f = FocusIndex(c);
  if (f >= 0 && !c.items[f].note.empty()) lines.push_back(Cp1251ToUtf8(c.items[f].note));
  return lines;
}

// Drawing and finding the item under the pointer both lay the page out here, so a click meets what
// is on screen. Labels and notes are filled in step, an empty note included, to keep their indexes
// equal to those of c.items.
std::vector<MenuBox> Menu::LayOut(const Content& c, Hud& hud, int width, int height) const {
  MenuLook look{c.title, c.text, {}, FocusIndex(c), {}};
  for (const Item& i : c.items) {
    look.items.push_back(i.label);
    look.notes.push_back(i.note);
  }
  return AddMenuToHud(hud, look, width, height);
}

int Menu::ItemAt(const Content& c, int x, int y) const {
  // Laid out again as the view shows it now, drawn or not (a headless run's
  // script points at it too).
  Hud scratch;
  Platform& platform = game_.platform;
  std::vector<MenuBox> boxes = LayOut(c, scratch, platform.ViewWidth(), platform.ViewHeight());
  // A result below zero means no item is there; otherwise it is an index into the items of the
  // same Content, so callers must not build the page anew in between.
  return MenuItemAt(boxes, static_cast<float>(x), static_cast<float>(y));
}

void Menu::AddToHud(Hud& hud, int width, int height) {
  if (open_) LayOut(Build(), hud, width, height);
}

}  // namespace kv
