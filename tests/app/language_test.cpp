// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The game's texts in English and in Russian, from the catalogue.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_fixture.h"
#include "app/player_files.h"
#include "presentation/floating_messages.h"
#include "util/cp1251.h"
#include "util/translate.h"

namespace kv {
namespace {

// The texts as the game has always shown them in Russian, with the side's
// colour named as it is painted.
const std::pair<const char*, const char*> kRussian[] = {
    {"Your turn", "Ваш ход"},
    {"Computer's turn", "Ход компьютера"},
    {"You play red", "Вы играете красными"},
    {"You play white", "Вы играете белыми"},
    {"you", "вы"},
    {"AI", "ai"},
    {"You win!", "вы выиграли !"},
    {"The computer wins!", "компьютер выиграл !"},
    {"You won every game!", "вы выиграли все игры !"},
    {"The computer won every game!", "компьютер выиграл все игры !"},
    {"A triumph for", "Триумф искусственного"},
    {"artificial intelligence!", "интеллекта !"},
    {"A victory for", "Победа человеческого"},
    {"the human mind!", "разума !"},
    {"You will not leave", "Вы не покините"},
    {"this island", "этот остров"},
    {"until you win!", "пока не выиграете !"},
    {"Draw!", "Ничья !"},
    {"F1  - help    F2  - tree   ", "F1  - помощь F2  - дерево"},
    {"F3  - ocean   F4  - shadows", "F3  - океан  F4  - тени  "},
    {"F5  - torches F6  - stars  ", "F5  - факелы F6  - звёзды"},
    {"F7  - sound   F8  - intro  ", "F7  - звук  F8  - интро "},
    {"F11 - full screen", "F11 - полный экран"},
    {"F12  - credits    ", "F12  - титры      "},
    {"Pause - pause     ", "Pause - пауза     "},
    {"Right mouse button - choose", "Правая кнопка мыши - выбор "},
    {"Left mouse button - strike ", "Левая кнопка мыши - удар "},
    {"Mouse wheel  - zoom", "Колесо мыши  - масштаб"},
    {"Thanks", "Благодарности"},
    {"Kolvesh for the game", "Колвешу за игру"},
    {"The Lord God for inspiration", "Господу Богу за вдохновение"},
};

TEST(Catalogue, RussianIsTheGamesOwnTextsByteForByte) {
  SetCatalogueDirectory(KV_TEST_LOCALE_DIR);
  ASSERT_TRUE(SetLanguage(Language::Russian));
  for (const auto& [english, russian] : kRussian)
    EXPECT_EQ(ShownText(english), Utf8ToCp1251(russian)) << english;
  // The system's own messages are not the game's: they keep their language.
  EXPECT_STREQ(std::strerror(ENOENT), "No such file or directory");
  ASSERT_TRUE(SetLanguage(Language::English));
  for (const auto& [english, russian] : kRussian) EXPECT_EQ(Translate(english), english);
}

// Every text of a list the build makes from the catalogue (NUL after each),
// the catalogue's header left out.
std::vector<std::string> CatalogueTexts(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string all{std::istreambuf_iterator<char>(in), {}};
  std::vector<std::string> texts;
  for (size_t at = 0, end; (end = all.find('\0', at)) != std::string::npos; at = end + 1) {
    std::string text = all.substr(at, end - at);
    if (text.find("Content-Type:") == std::string::npos) texts.push_back(text);
  }
  return texts;
}

TEST(Catalogue, EveryTextInEveryLanguageHasItsGlyphs) {
  for (const char* language : {"en", "ru"}) {
    std::vector<std::string> texts =
        CatalogueTexts(std::string(KV_TEST_TEXT_LISTS) + "/texts." + language);
    ASSERT_GT(texts.size(), 40u) << language;
    for (const std::string& text : texts) {
      std::string bytes = Utf8ToCp1251(text);
      EXPECT_EQ(Cp1251ToUtf8(bytes), text) << language << ": not all in cp1251: " << text;
      for (unsigned char c : bytes)
        EXPECT_GE(FloatingMessages::GlyphIndex(c), 0)
            << language << ": no glyph for byte " << int(c) << " in " << text;
    }
  }
}

TEST(Language, CtrlLSwitchesTheTextsAndTellsWhichLanguage) {
  test::StartedGame started;
  Game& game = started.game;
  std::ostringstream err;
  PlayerFiles files(PlayerFolders{}, err);
  game.files = &files;
  auto lastLine = [&] { return Cp1251ToUtf8(game.messages->Lines().back().text); };
  game.KeyReleased("L", {.ctrl = true});
  EXPECT_EQ(CurrentLanguage(), Language::English);
  EXPECT_EQ(lastLine(), "English");
  EXPECT_EQ(Game::StartPromptText(), "Press Enter or the red button");
  EXPECT_EQ(files.settings.settings().language, Language::English);  // kept for the next run
  game.KeyReleased("l", {.ctrl = true});
  EXPECT_EQ(CurrentLanguage(), Language::Russian);
  EXPECT_EQ(lastLine(), "Русский");
  game.KeyReleased("L", {});  // a letter alone belongs to the code words
  EXPECT_EQ(CurrentLanguage(), Language::Russian);
}

TEST(Language, TheDesktopsLanguageComesFromTheFirstLocaleVariableSet) {
  struct Case {
    const char *all, *messages, *lang;
    Language want;
  };
  const Case cases[] = {
      {nullptr, nullptr, nullptr, Language::English},
      {nullptr, nullptr, "C", Language::English},
      {nullptr, nullptr, "ru_RU.UTF-8", Language::Russian},
      {nullptr, "en_GB.UTF-8", "ru_RU.UTF-8", Language::English},
      {"ru_UA.UTF-8", "en_GB.UTF-8", "C", Language::Russian},
      {"", "", "ru", Language::Russian},  // empty counts as unset
  };
  for (const Case& c : cases) {
    for (auto [name, value] : {std::pair{"LC_ALL", c.all}, std::pair{"LC_MESSAGES", c.messages},
                               std::pair{"LANG", c.lang}})
      value ? setenv(name, value, 1) : unsetenv(name);
    EXPECT_EQ(LanguageFromEnvironment(), c.want)
        << (c.all ? c.all : "-") << ' ' << (c.messages ? c.messages : "-") << ' '
        << (c.lang ? c.lang : "-");
  }
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) unsetenv(name);
}

}  // namespace
}  // namespace kv
