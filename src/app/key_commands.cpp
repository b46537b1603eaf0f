// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "app/key_commands.h"

#include <algorithm>
#include <iterator>

#include "app/game.h"
#include "app/player_files.h"
#include "presentation/floating_messages.h"
#include "presentation/match_show.h"
#include "presentation/push_button.h"
#include "presentation/statistics_lines.h"
#include "util/latin_key_char.h"
#include "util/translate.h"

namespace kv {

namespace {

constexpr size_t kTailLength = 10;
constexpr float kHelpHold = 10, kHelpLock = 10, kCreditsLock = 40;
// The rows of messages the help takes, as it always has: its lines beyond
// them are drawn closer and smaller.
constexpr int kHelpRows = 15;
// The help and the statistics end above the start prompt, whatever the view's
// shape; a block pushed down by other lines is squeezed no further than this.
constexpr float kHelpGap = 0.02f, kLeastSqueeze = 0.4f;
constexpr float kCreditsRow = 0.93f, kCreditsHold = 0.5f;
// The message groups Esc takes away.
constexpr int kHelpGroup = 1, kCreditsGroup = 2, kStatisticsGroup = 3;

// Two keys a line where they fit, the second key's column kept by blanks:
// the lines are centred. The first ten are the help as it has always begun.
const char* const kHelp[] = {
    MarkText("F1  - help    F2  - tree   "),
    MarkText("F3  - ocean   F4  - shadows"),
    MarkText("F5  - torches F6  - stars  "),
    MarkText("F7  - sound   F8  - intro  "),
    MarkText("F11 - full screen"),
    MarkText("F12  - credits    "),
    // TRANSLATORS: the Pause key; the letters are drawn as capitals.
    MarkText("Pause - freeze    "),
    MarkText("Right mouse button - choose"),
    MarkText("Left mouse button - strike "),
    MarkText("Mouse wheel  - zoom"),
    MarkText("Mouse drag   - aim"),
    MarkText("Enter, Space - new match"),
    MarkText("Esc - close  Ctrl+Q - quit"),
    MarkText("Home - desk  Tab - opponent"),
    MarkText("F9  - status  F10 - stats"),
    MarkText("Ctrl+L - language"),
    MarkText("PgUp/PgDn - choose a man"),
    MarkText("Arrows - aim and zoom"),
    MarkText("Space - strike  Esc - cancel"),
};
// The help as older recordings showed it, which their replays show again.
const char* const kHelpBefore[] = {
    MarkText("F1  - help    F2  - tree   "),
    MarkText("F3  - ocean   F4  - shadows"),
    MarkText("F5  - torches F6  - stars  "),
    MarkText("F7  - sound   F8  - intro  "),
    MarkText("F11 - full screen"),
    MarkText("F12  - credits    "),
    MarkText("Pause - pause     "),
    MarkText("Right mouse button - choose"),
    MarkText("Left mouse button - strike "),
    MarkText("Mouse wheel  - zoom"),
    MarkText("Enter, Space - new match"),
    MarkText("Esc - close  Ctrl+Q - quit"),
    MarkText("Home - desk  Tab - opponent"),
    MarkText("F9  - status  F10 - stats"),
    MarkText("Ctrl+L - language"),
    MarkText("PgUp/PgDn - choose a man"),
    MarkText("Drag, Left/Right - aim"),
    MarkText("Up/Down - zoom"),
    MarkText("Space - strike  Esc - cancel"),
};

// Names and addresses stay as they are in every language.
const char* const kCredits[] = {
    MarkText("Thanks"),
    "",
    MarkText("GNU for the tools"),
    "gcc.gnu.org",
    "",
    MarkText("SDL and OpenGL for graphics"),
    "www.libsdl.org",
    "",
    MarkText("Bullet for physics"),
    "pybullet.org",
    "",
    MarkText("OpenAL Soft for sound"),
    "openal-soft.org",
    "",
    MarkText("OpenSFX for ship and horse"),
    "Leon Milo, dobroide, Wuzzy",
    "CC BY-SA 3.0",
    "",
    MarkText("Kolvesh for the game"),
    "",
    "",
    MarkText("The Lord God for inspiration"),
};

}  // namespace

int HelpLineCount() { return kHelpRows; }

std::vector<std::string> KeyHelpLines() {
  std::vector<std::string> shown;
  for (const char* line : kHelp) shown.push_back(ShownText(line));
  return shown;
}

std::vector<std::string> CreditsLines() {
  std::vector<std::string> shown;
  for (const char* line : kCredits) shown.push_back(ShownText(line));
  return shown;
}

void KeyCommands::KeyReleased(const std::string& key, KeyModifiers mods) {
  Game& g = game_;
  const RecordingFeatures& features = g.features;
  GameState& state = g.state;
  Platform& platform = g.platform;
  Scenery& scenery = g.scenery;
  SceneParts& places = g.places;
  if (key == "Pause") {
    state.paused = !state.paused;
    if (state.paused) platform.Beep();
  } else if (!features.viewAids && (key == "Return" || key == "Keypad Enter" || key == "Space" ||
                                    key == "Escape" || key == "Home" || key == "Q" || key == "q")) {
    // Keys that did nothing when a format-1 recording was made.
  } else if (key == "Return" || key == "Keypad Enter" || key == "Space") {
    // As the red button between matches. A stray key does not throw a match
    // away: Enter asks first, Space does nothing.
    if (g.match.over() && g.startButton)
      g.startButton->Click();
    else if (features.menu && key != "Space")
      g.PressStartButton(true);
  } else if (key == "Escape") {
    CloseOrQuit();
  } else if ((key == "Q" || key == "q") && mods.ctrl) {
    quit_ = QuitRequest::Now;
  } else if ((key == "L" || key == "l") && mods.ctrl && features.languageKey) {
    SwitchLanguage();
  } else if (key == "Tab" && features.opponentKey && g.opponentChoice.KeyChangesIt()) {
    g.opponentChoice.ChooseNext();
  } else if (key == "F1") {
    ShowHelp();
  } else if (key == "F2") {
    scenery.ToggleTree();
    g.RecordSetting([&](Settings& s) { s.tree = places.tree.visible; });
    SaySwitched(places.tree.visible ? MarkText("Tree on") : MarkText("Tree off"));
  } else if (key == "F3") {
    scenery.ToggleOcean();
    // Without an ocean (fix1, the driver) the switch changes nothing to keep.
    if (scenery.ocean) {
      g.RecordSetting([&](Settings& s) { s.ocean = scenery.ocean->Enabled(); });
      SaySwitched(scenery.ocean->Enabled() ? MarkText("Ocean on") : MarkText("Ocean off"));
    }
  } else if (key == "F4") {
    scenery.ToggleShadows();
    g.RecordSetting([&](Settings& s) { s.shadows = places.deskTop.visible; });
    SaySwitched(places.deskTop.visible ? MarkText("Shadows on") : MarkText("Shadows off"));
  } else if (key == "F5") {
    scenery.ToggleTorches();
    g.RecordSetting([&](Settings& s) { s.torches = places.torch.visible; });
    SaySwitched(places.torch.visible ? MarkText("Torches on") : MarkText("Torches off"));
  } else if (key == "F6") {
    scenery.ToggleStars();
    g.RecordSetting([&](Settings& s) { s.stars = places.skyDome.visible; });
    SaySwitched(places.skyDome.visible ? MarkText("Stars on") : MarkText("Stars off"));
  } else if (key == "F7") {
    // The player's wish is kept, also when no sound output could be opened.
    bool on = !g.sound->Active();
    bool nowOn = g.sound->ToggleActive();
    if (nowOn) g.sound->PlaySound("BREAKER.wav", &places.mound, 0.7f, true, true);
    g.RecordSetting([on](Settings& s) { s.sound = on; });
    if (on && !nowOn) {
      // Two lines: one would be wider than the messages are laid out for.
      SaySwitched(MarkText("No sound device:"));
      SaySwitched(MarkText("sound stays off"));
    } else {
      SaySwitched(nowOn ? MarkText("Sound on") : MarkText("Sound off"));
    }
  } else if (key == "F8") {
    bool all = mods.shift && mods.ctrl && mods.alt && platform.MouseButtons() == 0;
    g.show->SetIntro(all ? Intro::FlyIn : Intro::Orbit);
  } else if (key == "Home") {
    g.seats.person.ReturnToDesk();
  } else if (key == "F9") {
    state.statusShown = !state.statusShown;
    g.RecordSetting([&](Settings& s) { s.statusLine = state.statusShown; });
  } else if (key == "F10") {
    ShowStatistics();
  } else if (key == "F11") {
    platform.SetFullScreen(!platform.IsFullScreen());
    g.RecordSetting([&](Settings& s) { s.fullScreen = platform.IsFullScreen(); });
  } else if (key == "F12") {
    ShowCredits();
  }
}

float KeyCommands::Squeeze(const FloatingMessages& messages, int rows, size_t lines) {
  // A block's height: the gaps between its lines and the last line's letters.
  auto height = [&](float n) {
    return (n - 1) * messages.designSpacing + FloatingMessages::kGlyphHeight * messages.designScale;
  };
  return lines > static_cast<size_t>(rows) ? height(rows) / height(static_cast<float>(lines)) : 1;
}

void KeyCommands::SaySwitched(const char* text) {
  // Older recordings switched without a word, and replay so.
  if (game_.features.menu && game_.messages) game_.messages->AddMessage(ShownText(text));
}

float KeyCommands::SqueezeAbove(const FloatingMessages& messages, float bottom, size_t lines) {
  if (lines == 0) return 1;
  // Where AddMessage puts the block's first line.
  float top = messages.refHeight * messages.startRow;
  if (!messages.Lines().empty()) {
    const MessageLine& prev = messages.Lines().back();
    if (!(top > prev.y + messages.lineSpacing)) top = prev.y + messages.lineSpacing;
  }
  float room = messages.refHeight * bottom - top;
  float height = (static_cast<float>(lines) - 1) * messages.lineSpacing +
                 FloatingMessages::kGlyphHeight * messages.textScale[1];
  return std::clamp(room / height, kLeastSqueeze, 1.0f);
}

void KeyCommands::ShowPanel(const Panel& panel, double& lockUntil) {
  FloatingMessages& messages = *game_.messages;
  double t = game_.SceneTime();
  if (t >= lockUntil || messages.MessageCount() == 0) {
    // The panel's hold and row are its own: the messages after it keep theirs.
    float row = messages.startRow, hold = messages.holdTime, spacing = messages.lineSpacing;
    float scale[] = {messages.textScale[0], messages.textScale[1], messages.textScale[2]};
    messages.startRow = panel.row.value_or(row);
    messages.holdTime = panel.hold;
    messages.group = panel.group;
    std::vector<std::string> lines = panel.lines();
    float squeeze = panel.bottom ? SqueezeAbove(messages, *panel.bottom, lines.size())
                    : panel.rows ? Squeeze(messages, *panel.rows, lines.size())
                                 : 1;
    for (float& s : messages.textScale) s *= squeeze;
    for (const std::string& line : lines) {
      messages.AddMessage(line);
      // Below a line shown before it, the block's first line keeps the usual gap.
      messages.lineSpacing = spacing * squeeze;
    }
    messages.lineSpacing = spacing;
    std::copy(std::begin(scale), std::end(scale), messages.textScale);
    messages.group = 0;
    messages.holdTime = hold;
    messages.startRow = row;
  } else {
    messages.ClearMessages();
  }
  lockUntil = t + panel.lockSpan;
}

void KeyCommands::ShowHelp() {
  const bool before = !game_.features.menu;
  auto lines = [before] {
    std::vector<std::string> shown;
    if (before)
      for (const char* line : kHelpBefore) shown.push_back(ShownText(line));
    else
      shown = KeyHelpLines();
    return shown;
  };
  Panel help{lines, kHelpGroup, kHelpHold, std::nullopt, kHelpHold + kHelpLock, kHelpRows};
  if (!before) {
    help.rows.reset();
    help.bottom = kStartPromptRow - kHelpGap;
  }
  ShowPanel(help, helpLockUntil_);
}

void KeyCommands::ShowCredits() {
  // Locked for the usual hold, not the credits' own short one.
  double lock = game_.messages->holdTime + kCreditsLock;
  ShowPanel({CreditsLines, kCreditsGroup, kCreditsHold, kCreditsRow, lock}, creditsLockUntil_);
}

void KeyCommands::SwitchLanguage() {
  Language next = CurrentLanguage() == Language::English ? Language::Russian : Language::English;
  UseLanguage(next, LocaleDirectory(game_.options().localeDir));
  game_.RecordSetting([next](Settings& s) { s.language = next; });
  if (game_.show && game_.features.menu) game_.show->LanguageChanged();
  // TRANSLATORS: the name of the language the game now speaks, in that language.
  if (game_.messages) game_.messages->AddMessage(ShownText("English"));
}

void KeyCommands::ShowStatistics() {
  auto lines = [this] {
    // The record of the opponent in play; two players' is red's.
    const Opponent o = game_.seats.Played();
    PlayerFiles* files = game_.files;
    return StatisticsLines(files ? files->statistics.statistics() : Statistics{},
                           {StatisticsKey(o), OpponentText(o), o == Opponent::TwoPlayers});
  };
  Panel statistics{lines, kStatisticsGroup, kHelpHold, std::nullopt, kHelpHold + kHelpLock};
  // Below other lines it ends above the start prompt and the status line, as
  // the help does; older recordings laid it out as it came.
  if (game_.features.menu) statistics.bottom = kStartPromptRow - kHelpGap;
  ShowPanel(statistics, statisticsLockUntil_);
}

void KeyCommands::CloseOrQuit() {
  FloatingMessages* messages = game_.messages.get();
  if (messages && messages->RemoveGroup(kHelpGroup) + messages->RemoveGroup(kCreditsGroup) +
                          messages->RemoveGroup(kStatisticsGroup) >
                      0) {
    // Closed, so F1, F10 and F12 show them again at once.
    helpLockUntil_ = creditsLockUntil_ = statisticsLockUntil_ = 0;
    return;
  }
  // Nothing is lost to one key: Esc opens the menu, whose Quit asks first.
  if (game_.features.menu) return game_.menu.Open();
  if (quit_ != QuitRequest::None) return;
  quit_ = QuitRequest::AtRest;
  if (!QuitAsked() && messages) messages->AddMessage(ShownText("Quitting after this hit"));
}

bool KeyCommands::QuitAsked() const {
  if (quit_ == QuitRequest::AtRest)
    // A paused hit stands still: nothing to wait for.
    return game_.match.phase() != Phase::Rolling || game_.state.paused;
  return quit_ == QuitRequest::Now;
}

void KeyCommands::CharTyped(char32_t typed) {
  char32_t c = LatinKeyChar(typed);
  if (typedTail_.size() >= kTailLength) typedTail_.erase(0, 1);
  typedTail_ += (c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c;
  Platform& platform = game_.platform;
  if (typedTail_.find(U"plumbo") != std::u32string::npos) {
    SceneObject& lines = game_.places.candidateLines;
    lines.visible = !lines.visible;
    typedTail_.clear();
    platform.Beep();
    if (lines.visible) platform.Beep();
  } else if (typedTail_.find(U"grimsolt") != std::u32string::npos) {
    MatchShow& show = *game_.show;
    show.handicapNotice = !show.handicapNotice;
    typedTail_.clear();
    platform.Beep();
    if (show.handicapNotice) platform.Beep();
  }
}

}  // namespace kv
