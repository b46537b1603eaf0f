// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "app/player_files.h"
#include "game_fixture.h"
#include "presentation/camera_control.h"
#include "presentation/floating_messages.h"
#include "presentation/match_show.h"
#include "presentation/push_button.h"
#include "support/temp_folder.h"
#include "util/cp1251.h"

namespace kv {
namespace {

struct Keyboard : ::testing::Test {
  test::StartedGame started;
  Game& game = started.game;
  void Key(const std::string& name, KeyModifiers mods = {}) {
    started.platform.InjectEvent(KeyUpEvent{name, mods});
    started.RunFrames(1);
  }
  void Type(const std::string& utf8) {
    started.platform.InjectEvent(TextEvent{utf8});
    started.RunFrames(1);
  }
  bool Shows(const std::string& utf8) const {
    const auto& lines = game.messages->Lines();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const MessageLine& l) { return l.text == Utf8ToCp1251(utf8); });
  }
  // The person's man 3 struck hard: the men roll until the hit is judged.
  void StrikeAHit() {
    game.StartNewMatch();
    started.RunSeconds(3);
    SceneObject& side = (game.HomeSide() == Side::Black) ? game.desk.Black() : game.desk.White();
    game.scene.camera.target = &side.Child(3);
    game.seats.person.StrikeTarget(150, 1);
    started.RunFrames(1);
    ASSERT_EQ(test::TurnOf(game.match), Turn::MenRolling);
  }
  int Beeps() const {
    return static_cast<int>(
        std::count(started.platform.Notices().begin(), started.platform.Notices().end(), "beep"));
  }
};

TEST_F(Keyboard, HelpShowsClearsAndShowsAgain) {
  game.messages->holdTime = 1;  // as a match's start leaves it
  Key("F1");
  const int help = game.messages->MessageCount();
  ASSERT_GE(help, 15);
  EXPECT_EQ(Cp1251ToUtf8(game.messages->Lines()[0].text), "F1  - помощь F2  - дерево");
  // The new keys come after the old ones, the mouse's first.
  const char* const added[] = {"Мышь с кнопкой - прицел", "Enter, пробел - начать матч",
                               "Esc - закрыть Ctrl+Q - выйти", "Home - доска Tab - соперник"};
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(Cp1251ToUtf8(game.messages->Lines()[10 + i].text), added[i]);
  // The long hold is the help's alone: the messages after it keep theirs.
  EXPECT_FLOAT_EQ(game.messages->Lines()[0].hold, 10);
  EXPECT_FLOAT_EQ(game.messages->holdTime, 1);
  EXPECT_EQ(Cp1251ToUtf8(game.messages->Lines()[15].text), "Ctrl+L - язык (language)");
  started.RunSeconds(5);
  Key("F1");  // within the lock: clears everything
  EXPECT_EQ(game.messages->MessageCount(), 0);
  Key("F1");  // nothing left: at once again
  EXPECT_EQ(game.messages->MessageCount(), help);
  started.RunSeconds(25);  // the lock has run out: shown again whatever is left
  game.messages->AddMessage("x");
  EXPECT_FLOAT_EQ(game.messages->Lines().back().hold, 1);  // the help has gone: its own hold
  Key("F1");
  EXPECT_EQ(game.messages->MessageCount(), help + 1);
}

// Home brings the desk back from anywhere, as a match starts on it, on the
// person's side; a draw in hand keeps its aim.
TEST_F(Keyboard, HomeViewsTheDeskFromThePersonsSide) {
  game.StartNewMatch();
  started.RunSeconds(3);
  Camera& cam = game.scene.camera;
  SceneObject& man = game.desk.White().Child(2);
  cam.target = &man;
  cam.position = {60, 120, 5};
  test::SetTurn(game.match, Turn::PersonDrawing);
  Key("Home");
  EXPECT_EQ(cam.target, &man);
  test::SetTurn(game.match, Turn::PersonToStrike);
  Key("Home");
  EXPECT_EQ(cam.target, &game.places.deskCentre);
  EXPECT_EQ(cam.position.y, 15);
  EXPECT_EQ(cam.position.z, (game.HomeSide() == Side::Black) ? -38 : 38);
  EXPECT_EQ(game.show->intro(), Intro::None);
}

TEST_F(Keyboard, CreditsStartLowAndRestoreTheSettings) {
  game.messages->holdTime = 3;
  Key("F12");
  ASSERT_GT(game.messages->MessageCount(), 10);
  EXPECT_NEAR(game.messages->Lines()[0].y, 0.93f * 480, 1e-3);
  EXPECT_FLOAT_EQ(game.messages->Lines()[0].hold, 0.5f);
  EXPECT_FLOAT_EQ(game.messages->startRow, 0.06f);
  EXPECT_FLOAT_EQ(game.messages->holdTime, 3);
  // The recorded sounds' authors are named, right under the sounds' line.
  const auto& lines = game.messages->Lines();
  const auto authors = std::find_if(lines.begin(), lines.end(), [](const MessageLine& l) {
    return l.text == "Leon Milo, dobroide, Wuzzy";
  });
  ASSERT_NE(authors, lines.end());
  EXPECT_EQ(std::prev(authors)->text, Utf8ToCp1251("OpenSFX за корабль и коня"));
}

TEST_F(Keyboard, PauseBeepsOnlyWhenPausing) {
  Key("Pause");
  EXPECT_TRUE(game.state.paused);
  Key("Pause");
  EXPECT_FALSE(game.state.paused);
  EXPECT_EQ(Beeps(), 1);
}

TEST_F(Keyboard, ShadowsIntroAndFullScreen) {
  Key("F4");
  EXPECT_FALSE(game.scene.Get("DeskTop").visible);
  EXPECT_TRUE(game.scene.Get("DeskTopPlain").visible);
  EXPECT_TRUE(game.scene.Get("GrassPlain").visible);
  Key("F4");
  EXPECT_TRUE(game.scene.Get("Grass").visible);
  EXPECT_FALSE(game.scene.Get("GrassPlain").visible);
  KeyModifiers all{true, true, true};
  Key("F8", all);
  EXPECT_EQ(static_cast<int>(game.show->intro()), 1);
  started.platform.InjectEvent(MouseDownEvent{MouseButton::Middle, 5, 5, all});
  started.platform.InjectEvent(KeyUpEvent{"F8", all});  // a mouse button held too
  started.RunFrames(1);
  EXPECT_EQ(static_cast<int>(game.show->intro()), 2);
  Key("F11");
  EXPECT_TRUE(started.platform.IsFullScreen());
  Key("F11");
  EXPECT_FALSE(started.platform.IsFullScreen());
  Key("F9");  // nothing
}

TEST_F(Keyboard, OceanTorchesTreeAndStarsSwitchOffAndBack) {
  ASSERT_TRUE(game.scenery.ocean);
  EXPECT_TRUE(game.scenery.ocean->Enabled());
  EXPECT_EQ(game.scene.fires.size(), 3u);
  // The tree's look-at point hangs in the torch pair's stretched frame.
  EXPECT_LT(Length(game.scene.Get("TreeCrownPoint").WorldPosition() - Vec3{27, 15, -27}), 1e-3f);
  started.RunSeconds(1);
  Key("F3");
  EXPECT_FALSE(game.scenery.ocean->Enabled());
  Key("F5");
  EXPECT_FALSE(game.scene.Get("Torch").visible);
  EXPECT_FALSE(game.scene.Get("TreeTorches").visible);
  for (const FireCloud& f : game.scene.fires) EXPECT_TRUE(f.disabled);
  Key("F2");
  EXPECT_FALSE(game.scene.Get("Tree").visible);
  EXPECT_FALSE(game.scene.Get("TreeButton").visible);
  Key("F6");
  EXPECT_FALSE(game.scene.Get("SkyDome").visible);
  for (const char* key : {"F2", "F3", "F5", "F6"}) Key(key);
  EXPECT_TRUE(game.scenery.ocean->Enabled());
  EXPECT_TRUE(game.scene.Get("TreeTorches").visible);
  EXPECT_TRUE(game.scene.Get("Tree").visible);
  EXPECT_TRUE(game.scene.Get("SkyDome").visible);
  started.RunSeconds(1);
  for (const FireCloud& f : game.scene.fires) {
    EXPECT_FALSE(f.disabled);
    EXPECT_GT(f.particles.size(), 10u);
    EXPECT_FLOAT_EQ(f.settings.fireEvaporation, 0.86f);
  }
}

TEST(KeyboardNoOcean, Fix1LeavesF3NothingToSwitch) {
  Options o = test::StartedGame::WithSeed();
  o.fix1 = true;
  test::StartedGame started(o);
  EXPECT_TRUE(started.game.state.noOcean);
  EXPECT_FALSE(started.game.scenery.ocean);
  EXPECT_EQ(started.game.scene.Get("Water").ChildCount(), 0u);
  started.platform.InjectEvent(KeyUpEvent{"F3", {}});
  started.RunFrames(1);
  EXPECT_FALSE(started.game.scenery.ocean);
}

TEST_F(Keyboard, CodeWords) {
  struct Case {
    std::vector<std::string> typed;  // text events; "F*" are function keys
    bool lines;
  };
  const Case cases[] = {
      {{"plumbo"}, true},           {{"PLUMBO"}, true},
      {{"здгьищ"}, true},  // the same keys in the Russian layout
      {{"xyzplum", "bo"}, true},    {{"plu", "F5", "mbo"}, true},  // a function key types nothing
      {{"plu", "x", "mbo"}, false},
  };
  for (const Case& c : cases) {
    game.scene.Get("CandidateLines").visible = false;
    Type("          ");  // a full tail of spaces forgets what came before
    for (const auto& t : c.typed) t.starts_with("F") ? Key(t) : Type(t);
    EXPECT_EQ(game.scene.Get("CandidateLines").visible, c.lines) << c.typed[0];
  }
  int before = Beeps();
  Type("grimsolt");
  EXPECT_TRUE(game.show->handicapNotice);
  EXPECT_EQ(Beeps() - before, 2);
  Type("grimsolt");
  EXPECT_FALSE(game.show->handicapNotice);
  EXPECT_EQ(Beeps() - before, 3);
}

// The help names the keys that play a hit, and its lines, more than the rows
// the messages keep for it, still end above the start prompt below an
// announcement.
TEST(KeyboardHelp, NamesThePlayKeysAndFitsBelowAnAnnouncement) {
  for (auto [w, h] : {std::pair{640, 480}, {1280, 720}, {480, 640}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    test::StartedGame fresh;
    FloatingMessages& messages = *fresh.game.messages;
    fresh.platform.InjectEvent(ResizeEvent{w, h});
    fresh.RunFrames(1);
    messages.ClearMessages();
    messages.AddMessage("x");
    fresh.platform.InjectEvent(KeyUpEvent{"F1", {}});
    fresh.RunFrames(1);
    const auto& lines = messages.Lines();
    ASSERT_GT(static_cast<int>(lines.size()), HelpLineCount() + 1);
    std::vector<std::string> texts;
    for (const MessageLine& l : lines) texts.push_back(Cp1251ToUtf8(l.text));
    for (const char* named : {"PgUp/PgDn - выбор шашки", "Мышь с кнопкой - прицел",
                              "Стрелки - прицел, масштаб", "Пробел - удар  Esc - отмена"})
      EXPECT_NE(std::find(texts.begin(), texts.end(), named), texts.end()) << named;
    const MessageLine& last = lines.back();
    EXPECT_LE(last.y + FloatingMessages::kGlyphHeight * last.sy, h * kStartPromptRow);
    // The help's first line keeps clear of the announcement above it.
    EXPECT_GE(lines[1].y - lines[0].y, FloatingMessages::kGlyphHeight * lines[0].sy - 0.5f);
  }
}

// The help and the statistics, under what the switches said, still end above
// the start prompt (and so above the status line).
TEST(KeyboardPanels, EndAboveTheStartPromptBelowOtherLines) {
  for (const char* key : {"F1", "F10"}) {
    SCOPED_TRACE(key);
    test::StartedGame fresh;
    FloatingMessages& messages = *fresh.game.messages;
    messages.ClearMessages();
    for (const char* said : {"F7", "F2", "F4"}) fresh.platform.InjectEvent(KeyUpEvent{said, {}});
    fresh.platform.InjectEvent(KeyUpEvent{key, {}});
    fresh.RunFrames(1);
    const auto& lines = messages.Lines();
    ASSERT_GT(lines.size(), 10u);
    const MessageLine& last = lines.back();
    EXPECT_LE(last.y + FloatingMessages::kGlyphHeight * last.sy,
              fresh.platform.ViewHeight() * kStartPromptRow);
  }
}

// A replay of a recording made before the help was rearranged shows the help
// it showed then, and no switch says a word.
TEST_F(Keyboard, OlderRecordingsSeeTheHelpAndSwitchesAsThen) {
  game.features.menu = false;
  Key("F1");
  ASSERT_EQ(game.messages->MessageCount(), 19);
  EXPECT_EQ(Cp1251ToUtf8(game.messages->Lines()[10].text), "Enter, пробел - начать матч");
  EXPECT_EQ(Cp1251ToUtf8(game.messages->Lines()[16].text), "Мышь, влево/вправо - прицел");
  game.messages->ClearMessages();
  for (const char* key : {"F2", "F3", "F4", "F5", "F6", "F7"}) Key(key);
  EXPECT_EQ(game.messages->MessageCount(), 0);
}

// Each switch says what it did, both ways.
TEST_F(Keyboard, SwitchesSayWhatTheyDid) {
  struct Case {
    const char* key;
    const char* off;
    const char* on;
  };
  const Case cases[] = {
      {"F2", "Дерево выключено", "Дерево включено"}, {"F3", "Океан выключен", "Океан включён"},
      {"F4", "Тени выключены", "Тени включены"},     {"F5", "Факелы выключены", "Факелы включены"},
      {"F6", "Звёзды выключены", "Звёзды включены"}, {"F7", "Звук выключен", "Звук включён"},
  };
  for (const Case& c : cases) {
    for (const char* said : {c.off, c.on}) {
      game.messages->ClearMessages();
      Key(c.key);
      ASSERT_EQ(game.messages->MessageCount(), 1) << c.key;
      EXPECT_EQ(Cp1251ToUtf8(game.messages->Lines()[0].text), said);
    }
  }
}

// Without a sound device F7 does not seem to work: it says sound stays off.
TEST(KeyboardSound, F7WithoutADeviceSaysSoundStaysOff) {
  struct NoDevice : SoundSystem {
    bool OpenOutput() override { return false; }
  };
  test::StartedGame started(test::StartedGame::WithSeed(), std::make_unique<NoDevice>());
  Game& game = started.game;
  game.sound->SetActive(false);
  game.messages->ClearMessages();
  started.platform.InjectEvent(KeyUpEvent{"F7", {}});
  started.RunFrames(1);
  EXPECT_FALSE(game.sound->Active());
  std::vector<std::string> said;
  for (const MessageLine& l : game.messages->Lines()) said.push_back(Cp1251ToUtf8(l.text));
  EXPECT_EQ(said,
            (std::vector<std::string>{"Нет звукового устройства:", "звук остаётся выключенным"}));
}

// The banner's subtitle follows the language while the game's own banner is
// up; a recording made before it replays under the Russian one.
TEST_F(Keyboard, TheBannerFollowsTheLanguage) {
  const std::string& banner = game.places.bannerPlate.material.texture;
  EXPECT_EQ(banner, "074.jpg");
  Key("L", {false, true, false});
  EXPECT_EQ(banner, "074_en.jpg");
  Key("L", {false, true, false});
  EXPECT_EQ(banner, "074.jpg");
  ASSERT_TRUE(game.show->LoadBannerPicture("irva01.jpg"));  // the reward stays up
  Key("L", {false, true, false});
  EXPECT_EQ(banner, "irva01.jpg");
  game.show->ShowTitleBanner();
  EXPECT_EQ(banner, "074_en.jpg");
  game.features.menu = false;
  Key("L", {false, true, false});
  EXPECT_EQ(banner, "074_en.jpg");
}

// The wheel turned away from the player comes nearer, as on the desktop,
// unless the settings reverse it; older recordings had it the other way.
TEST_F(Keyboard, TheWheelComesNearerUnlessReversedOrRecordedBefore) {
  struct Case {
    const char* settings;
    bool menu, flipped;
  };
  const Case cases[] = {
      {"{}", true, true},
      {R"({"reverse_wheel": true})", true, false},
      {R"({"reverse_wheel": false})", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    const test::TempFolder folder("kv-wheel");
    std::ofstream(folder / "settings.json") << c.settings;
    std::ostringstream err;
    PlayerFiles files(PlayerFolders{folder.path(), std::nullopt}, err);
    game.files = &files;
    game.features.menu = c.menu;
    game.ApplySettings();
    game.files = nullptr;
    EXPECT_EQ(started.platform.WheelFlipped(), c.flipped);
  }
}

TEST_F(Keyboard, EveryLineOfHelpCreditsAndTheMatchFitsTheWidestLine) {
  Key("F1");
  Key("F12");
  std::vector<std::string> texts;
  for (const MessageLine& l : game.messages->Lines()) texts.push_back(l.text);
  for (MatchRules rules : {MatchRules{Side::White}, MatchRules{}}) {
    MatchState state;
    state.rules = rules;
    for (Side s : {Side::White, Side::Black}) texts.push_back(MatchShow::MatchWonText(state, s));
  }
  ASSERT_GT(texts.size(), 30u);
  for (const std::string& t : texts)
    EXPECT_LE(static_cast<int>(t.size()), game.messages->fitColumns) << Cp1251ToUtf8(t);
  // The prompt's smaller letters hold a longer line in the same room.
  EXPECT_LE(Utf8ToCp1251(StartPromptText()).size() * 0.8, game.messages->fitColumns);
}

TEST_F(Keyboard, StartKeysStartAMatchOnlyBetweenMatchesAndShowTheDesk) {
  for (const char* key : {"Return", "Keypad Enter", "Space"}) {
    test::StartedGame fresh;
    Game& g = fresh.game;
    g.show->SetIntro(Intro::Orbit);  // far out over the sea
    EXPECT_TRUE(g.StartPromptShown());
    fresh.platform.InjectEvent(KeyUpEvent{key, {}});
    fresh.RunSeconds(2);  // the red button sinks and fires
    EXPECT_FALSE(g.match.over()) << key;
    EXPECT_FALSE(g.StartPromptShown());
    EXPECT_EQ(g.show->intro(), Intro::None);
    EXPECT_EQ(g.scene.camera.target, &g.places.deskCentre);
    EXPECT_NEAR(DistanceToTarget(g.scene.camera), Length(Vec3{0, 15, 38}), 0.01) << key;
    // During the match the keys throw nothing away.
    g.match.SetLines(3, 2);
    fresh.platform.InjectEvent(KeyUpEvent{key, {}});
    fresh.RunSeconds(2);
    EXPECT_EQ(g.match.whiteLine(), 3) << key;
    EXPECT_FALSE(g.startButton->pressing);
  }
  // After a match the key starts the next one; the prompt stays away.
  game.match.SetOver(true);
  Key("Return");
  started.RunSeconds(2);
  EXPECT_FALSE(game.match.over());
  EXPECT_FALSE(game.StartPromptShown());
}

TEST_F(Keyboard, EscClosesHelpAndCreditsFirstAndOnlyThem) {
  game.messages->AddMessage("x");
  Key("F1");
  Key("Escape");
  EXPECT_EQ(game.messages->MessageCount(), 1);  // the help is gone, the message stays
  EXPECT_FALSE(game.keys.QuitAsked());
  Key("F1");  // closed, not locked: shown again at once
  EXPECT_GT(game.messages->MessageCount(), 10);
  Key("Escape");
  Key("F12");
  Key("Escape");
  EXPECT_EQ(game.messages->MessageCount(), 1);
  EXPECT_FALSE(game.keys.QuitAsked());
  Key("Escape");  // nothing left to close: the menu, which never quits by itself
  EXPECT_TRUE(game.menu.IsOpen());
  EXPECT_FALSE(game.keys.QuitAsked());
  // A recording made before the menu quits here, as it did.
  game.menu.Close();
  game.features.menu = false;
  Key("Escape");
  EXPECT_TRUE(game.keys.QuitAsked());
}

TEST_F(Keyboard, F10ShowsTheStatisticsAndEscClosesThem) {
  std::ostringstream err;
  PlayerFiles files(PlayerFolders{}, err);
  game.files = &files;
  files.statistics.Apply(event::MatchStarted{Side::White, {Side::Black}});
  files.statistics.Apply(event::RoundWon{Side::White, {0, 8}});
  game.messages->AddMessage("x");
  Key("F10");
  EXPECT_TRUE(Shows("Статистика"));
  EXPECT_TRUE(Shows("Игр выиграно: 1"));
  EXPECT_TRUE(Shows("Сбито шашек: 8"));
  for (const MessageLine& l : game.messages->Lines())
    EXPECT_LE(static_cast<int>(l.text.size()) + 2, game.messages->fitColumns)  // room for numbers
        << Cp1251ToUtf8(l.text);
  Key("Escape");
  EXPECT_EQ(game.messages->MessageCount(), 1);
  EXPECT_FALSE(game.keys.QuitAsked());
}

// F10 shows the record of the opponent in play: two players' by colour.
TEST_F(Keyboard, F10ShowsTheRecordOfTheOpponentInPlay) {
  std::ostringstream err;
  PlayerFiles files(PlayerFolders{}, err);
  game.files = &files;
  Key("Tab");
  Key("Tab");  // hard, then two players
  game.StartNewMatch();
  files.statistics.Apply(event::RoundWon{Side::Black, {8, 0}});  // red's round
  Key("F10");
  EXPECT_TRUE(Shows("Игр выиграли красные: 1"));
  EXPECT_TRUE(Shows("Игр выиграли белые: 0"));
  EXPECT_EQ(files.statistics.statistics().opponents.at("two_players").roundsWon, 1);
  EXPECT_EQ(files.statistics.statistics().opponents.at("computer").roundsLost, 0);
  game.files = nullptr;
}

// Every switch the player turns is found as it was left in the next run.
TEST_F(Keyboard, SwitchesAreKeptForTheNextRun) {
  const test::TempFolder home("kv-keyboard-settings");
  const std::filesystem::path folder = home / "kolvesh3d";  // made by the first run
  std::ostringstream err;
  {
    PlayerFiles files(PlayerFolders{folder, std::nullopt}, err);
    game.files = &files;
    for (const char* key : {"F2", "F3", "F4", "F5", "F6", "F7", "F9", "F11"}) Key(key);
    game.files = nullptr;
  }
  test::StartedGame next;
  Game& g = next.game;
  PlayerFiles files(PlayerFolders{folder, std::nullopt}, err);
  g.files = &files;
  g.ApplySettings();
  EXPECT_FALSE(g.places.tree.visible);
  EXPECT_FALSE(g.scenery.ocean->Enabled());
  EXPECT_FALSE(g.places.deskTop.visible);
  EXPECT_FALSE(g.places.torch.visible);
  EXPECT_FALSE(g.places.skyDome.visible);
  EXPECT_FALSE(g.sound->Active());
  EXPECT_FALSE(g.state.statusShown);
  EXPECT_TRUE(next.platform.IsFullScreen());
  EXPECT_TRUE(err.str().empty()) << err.str();
}

// Tab goes round the levels and two players; in a match the choice waits for
// the next one. The choice is found again in the next run, unless the
// command line chooses.
TEST_F(Keyboard, TabGoesRoundTheOpponentsAndTheChoiceIsKept) {
  const test::TempFolder home("kv-keyboard-opponent");
  const std::filesystem::path folder = home / "kolvesh3d";  // made by the first run
  std::ostringstream err;
  {
    PlayerFiles files(PlayerFolders{folder, std::nullopt}, err);
    game.files = &files;
    const std::tuple<Opponent, const char*, bool> round[] = {
        {Opponent::Hard, "Компьютер: сильный", false},
        {Opponent::TwoPlayers, "Два игрока", true},
        {Opponent::Easy, "Компьютер: слабый", false},
        {Opponent::Normal, "Компьютер: средний", false},
        {Opponent::Hard, "Компьютер: сильный", false},
    };
    for (auto [opponent, text, two] : round) {
      SCOPED_TRACE(text);
      Key("Tab");
      EXPECT_EQ(game.seats.Played(), opponent);
      EXPECT_EQ((!game.seats.AgainstComputer()), two);
      EXPECT_TRUE(Shows(text));
    }
    EXPECT_EQ(game.seats.computer.level, Level::Hard);
    game.StartNewMatch();
    Key("Tab");
    EXPECT_EQ(game.seats.chosen, Opponent::TwoPlayers);
    EXPECT_EQ(game.seats.Played(), Opponent::Hard);
    EXPECT_TRUE(Shows("со следующего матча"));
    EXPECT_NE(game.StatusText().front().find(Utf8ToCp1251("   Компьютер: сильный (Tab)")),
              std::string::npos);
    game.StartNewMatch();
    EXPECT_TRUE((!game.seats.AgainstComputer()));
    EXPECT_EQ(game.StatusText().front().substr(0, 5), Utf8ToCp1251("Ходят"));
    game.files = nullptr;
  }
  for (bool commandLine : {false, true}) {
    SCOPED_TRACE(commandLine ? "--level easy" : "the settings");
    Options o = test::StartedGame::WithSeed();
    if (commandLine) o.level = Level::Easy;
    test::StartedGame next(o);
    PlayerFiles files(PlayerFolders{folder, std::nullopt}, err);
    next.game.files = &files;
    next.game.ApplySettings();
    EXPECT_EQ(next.game.seats.Played(), commandLine ? Opponent::Easy : Opponent::TwoPlayers);
    next.game.files = nullptr;
  }
  EXPECT_TRUE(err.str().empty()) << err.str();
}

// Recordings made before the menu: Esc quits once the hit is judged.
TEST_F(Keyboard, EscWaitsForTheRunningHitToComeToRest) {
  game.features.menu = false;
  StrikeAHit();
  Key("Escape");
  EXPECT_FALSE(game.keys.QuitAsked());
  EXPECT_TRUE(Shows("Выход после удара"));
  Key("Pause");  // a paused hit stands still: nothing to wait for
  EXPECT_TRUE(game.keys.QuitAsked());
  Key("Pause");
  EXPECT_FALSE(game.keys.QuitAsked());
  for (int s = 0; s < 30 && test::TurnOf(game.match) == Turn::MenRolling; ++s)
    started.RunSeconds(1);
  EXPECT_NE(test::TurnOf(game.match), Turn::MenRolling);
  EXPECT_TRUE(game.keys.QuitAsked());
}

TEST_F(Keyboard, CtrlQQuitsAtOnceEvenDuringAHit) {
  StrikeAHit();
  Key("Q");  // Q alone is no key of the game's
  EXPECT_FALSE(game.keys.QuitAsked());
  Key("Q", {false, true, false});
  EXPECT_TRUE(game.keys.QuitAsked());
  EXPECT_EQ(test::TurnOf(game.match), Turn::MenRolling);
}

}  // namespace
}  // namespace kv
