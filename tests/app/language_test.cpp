// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The game's texts in English and in Russian, from the catalogue.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_fixture.h"
#include "app/player_files.h"
#include "presentation/floating_messages.h"
#include "support/file_contents.h"
#include "support/temp_folder.h"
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
    {"Pause - freeze    ", "Pause - пауза     "},
    {"Right mouse button - choose", "Правая кнопка мыши - выбор "},
    {"Left mouse button - strike ", "Левая кнопка мыши - удар "},
    {"Mouse wheel  - zoom", "Колесо мыши  - масштаб"},
    {"Thanks", "Благодарности"},
    {"Kolvesh for the game", "Колвешу за игру"},
    {"The Lord God for inspiration", "Господу Богу за вдохновение"},
};

// The language and the catalogue folder hold for the whole process, so the test chooses both
// before it compares anything and goes back to English before it ends.
TEST(Catalogue, RussianIsTheGamesOwnTextsByteForByte) {
  SetCatalogueDirectory(KV_TEST_LOCALE_DIR);
  // A fatal check: without the Russian catalogue each pair below would fail, hiding the one real
  // cause.
  ASSERT_TRUE(SetLanguage(Language::Russian));
  // The tables above are UTF-8 while the shown texts are cp1251, so the expected side is converted
  // before the bytes are compared.
  for (const auto& [english, russian] : kRussian)
    EXPECT_EQ(ShownText(english), Utf8ToCp1251(russian)) << english;
  // The system's own messages are not the game's: they keep their language.
  EXPECT_STREQ(std::strerror(ENOENT), "No such file or directory");
  ASSERT_TRUE(SetLanguage(Language::English));
  // The English text is itself the key, so in English a lookup must hand back exactly what it was
  // given.
  for (const auto& [english, russian] : kRussian) EXPECT_EQ(Translate(english), english);
}

// Every text of a list the build makes from the catalogue (NUL after each),
// the catalogue's header left out.
std::vector<std::string> CatalogueTexts(const std::string& path) {
  // The list is read whole, since its separators are NUL bytes and not line ends.
  const std::string all = test::FileContents(path);
  std::vector<std::string> texts;
  // The condition sets end before the body or the step uses it. For "a\0bc\0" the texts are at 0
  // to 1 and 2 to 4; the search from 5 then finds no NUL and the loop ends. Bytes after the last
  // NUL would not be returned.
  for (size_t at = 0, end; (end = all.find('\0', at)) != std::string::npos; at = end + 1) {
    std::string text = all.substr(at, end - at);
    // The header is the catalogue's translation of the empty string, and its Content-Type field
    // tells it from a text of the game.
    if (text.find("Content-Type:") == std::string::npos) texts.push_back(text);
  }
  return texts;
}

TEST(Catalogue, EveryTextInEveryLanguageHasItsGlyphs) {
  for (const char* language : {"en", "ru"}) {
    std::vector<std::string> texts =
        CatalogueTexts(std::string(KV_TEST_TEXT_LISTS) + "/texts." + language);
    // Guards against passing on an empty or nearly empty list, where the loop below would check
    // next to nothing.
    ASSERT_GT(texts.size(), 40u) << language;
    for (const std::string& text : texts) {
      std::string bytes = Utf8ToCp1251(text);
      // The round trip finds characters that cp1251 lacks: one lost on the way there cannot come
      // back the same.
      EXPECT_EQ(Cp1251ToUtf8(bytes), text) << language << ": not all in cp1251: " << text;
      // Unsigned, because Cyrillic letters lie above 0x7F in cp1251 and would turn negative in a
      // signed char.
      for (unsigned char c : bytes)
        EXPECT_GE(FloatingMessages::GlyphIndex(c), 0)
            << language << ": no glyph for byte " << int(c) << " in " << text;
    }
  }
}

// A damaged catalogue: English, and what is wrong with which file, rather
// than gettext reading outside the file.
TEST(Catalogue, ADamagedOneLeavesTheGameInEnglish) {
  const std::string sound =
      test::FileContents(std::string(KV_TEST_LOCALE_DIR) + "/ru/LC_MESSAGES/kolvesh3d.mo");
  // The header and the cut at 40 bytes used below must lie inside the file, or the reads and the
  // damage would miss it.
  ASSERT_GT(sound.size(), 64u);
  // Writes a 32-bit word low byte first, as the catalogue stores it: 0x7ffffff0 becomes F0 FF FF
  // 7F.
  auto word = [](std::string& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
  };
  // The reverse of word. It reads the sound catalogue and not the copy being damaged, so offsets
  // stay right while a copy is overwritten.
  auto read = [&](size_t at) {
    uint32_t w = 0;
    for (int i = 3; i >= 0; --i) w = w << 8 | static_cast<uint8_t>(sound[at + i]);
    return w;
  };
  // Header words of the .mo format: where the table of originals, the table of translations and
  // the hash table begin. The word at 20 is the number of hash slots.
  const uint32_t originals = read(12), translations = read(16), hashAt = read(24);
  struct Case {
    const char* what;
    std::function<void(std::string&)> damage;
    // A part of the expected message, so that a catalogue refused for some other reason fails the
    // test.
    const char* why;
  };
  // A table entry is 8 bytes, length then offset: entry 3's offset is at 8 * 3 + 4, entry 1's
  // length at 8, and a text's NUL at its offset plus its length. The length 0xfffffff0 also tries
  // the sum: added to an offset of 0x1000 in 32 bits it wraps to 0xff0, which looks inside the
  // file.
  const Case cases[] = {
      {"translations' table far past the end", [&](std::string& b) { word(b, 16, 0x7ffffff0); },
       "translated table runs past the end"},
      {"a text's offset past the end",
       [&](std::string& b) { word(b, translations + 8 * 3 + 4, 0x7ffffff0); },
       "translated string 3 runs past the end"},
      {"a text's length past the end", [&](std::string& b) { word(b, originals + 8, 0xfffffff0); },
       "original string 1 runs past the end"},
      {"a text with no NUL after it",
       [&](std::string& b) { b[read(originals + 8 * 2 + 4) + read(originals + 8 * 2)] = 'x'; },
       "original string 2 runs past the end"},
      {"hash table past the end", [&](std::string& b) { word(b, 24, 0x7ffffff0); },
       "hash table runs past the end"},
      {"hash entry naming no text",
       [&](std::string& b) {
         // Fills each slot, so the check does not depend on which slots are in use.
         for (uint32_t i = 0; i < read(20); ++i) word(b, hashAt + 4 * i, 0x7ffffff0);
       },
       "names a string it does not have"},
      {"cut inside the tables", [&](std::string& b) { b.resize(40); },
       "original table runs past the end"},
      {"a revision from elsewhere", [&](std::string& b) { word(b, 4, 0x20000); },
       "revision this game does not read"},
  };
  const test::TempFolder root("kv-damaged-catalogues");
  int n = 0;
  for (const Case& c : cases) {
    // A folder each: glibc keeps a catalogue it has read for the whole process.
    std::filesystem::path dir = root / std::to_string(n++);
    std::filesystem::create_directories(dir / "ru/LC_MESSAGES");
    // A fresh copy for each case, so that one damage does not add to the next.
    std::string bytes = sound;
    c.damage(bytes);
    test::WriteFileContents(dir / "ru/LC_MESSAGES/kolvesh3d.mo", bytes);
    SetCatalogueDirectory(dir);
    std::string why;
    EXPECT_FALSE(SetLanguage(Language::Russian, &why)) << c.what;
    EXPECT_NE(why.find("kolvesh3d.mo: "), std::string::npos) << c.what << ": " << why;
    EXPECT_NE(why.find(c.why), std::string::npos) << c.what << ": " << why;
    // A refused catalogue must leave no half-made switch: both the language and the lookups stay
    // English.
    EXPECT_EQ(CurrentLanguage(), Language::English) << c.what;
    EXPECT_EQ(Translate("Your turn"), "Your turn") << c.what;
  }
  // After the refusals a sound catalogue must still load, so a failure does not stick.
  SetCatalogueDirectory(KV_TEST_LOCALE_DIR);
  EXPECT_TRUE(SetLanguage(Language::Russian));
  EXPECT_EQ(ShownText("Your turn"), Utf8ToCp1251("Ваш ход"));
  SetLanguage(Language::English);
}

TEST(Language, CtrlLSwitchesTheTextsAndTellsWhichLanguage) {
  test::StartedGame started;
  Game& game = started.game;
  std::ostringstream err;
  PlayerFiles files(PlayerFolders{}, err);
  game.files = &files;
  // Lines are kept in cp1251; turned back to UTF-8 they compare with the literals here. There must
  // be at least one line.
  auto lastLine = [&] { return Cp1251ToUtf8(game.messages->Lines().back().text); };
  // The first switch leads to English, so the started game was in Russian. The key is tried as "L"
  // and as "l", since either may arrive.
  game.keys.KeyReleased("L", {.ctrl = true});
  EXPECT_EQ(CurrentLanguage(), Language::English);
  EXPECT_EQ(lastLine(), "English");
  EXPECT_EQ(StartPromptText(), "Press Enter or the red button");
  EXPECT_EQ(files.settings.settings().language, Language::English);  // kept for the next run
  game.keys.KeyReleased("l", {.ctrl = true});
  EXPECT_EQ(CurrentLanguage(), Language::Russian);
  EXPECT_EQ(lastLine(), "Русский");
  game.keys.KeyReleased("L", {});  // a letter alone belongs to the code words
  EXPECT_EQ(CurrentLanguage(), Language::Russian);
}

TEST(Language, TheDesktopsLanguageComesFromTheFirstLocaleVariableSet) {
  struct Case {
    // Null stands for a variable that is not set, which differs from one set to an empty string.
    const char *all, *messages, *lang;
    Language want;
  };
  // The order is LC_ALL, LC_MESSAGES, LANG: en_GB in the second hides ru_RU in the third. The
  // language part decides and not the country, so ru_UA gives Russian.
  const Case cases[] = {
      {nullptr, nullptr, nullptr, Language::English},
      {nullptr, nullptr, "C", Language::English},
      {nullptr, nullptr, "ru_RU.UTF-8", Language::Russian},
      {nullptr, "en_GB.UTF-8", "ru_RU.UTF-8", Language::English},
      {"ru_UA.UTF-8", "en_GB.UTF-8", "C", Language::Russian},
      {"", "", "ru", Language::Russian},  // empty counts as unset
  };
  for (const Case& c : cases) {
    // Sets or removes each of the three, so nothing is left from the case before or from the
    // machine running the test.
    for (auto [name, value] : {std::pair{"LC_ALL", c.all}, std::pair{"LC_MESSAGES", c.messages},
                               std::pair{"LANG", c.lang}})
      value ? setenv(name, value, 1) : unsetenv(name);
    EXPECT_EQ(LanguageFromEnvironment(), c.want)
        << (c.all ? c.all : "-") << ' ' << (c.messages ? c.messages : "-") << ' '
        << (c.lang ? c.lang : "-");
  }
  // Removed, not restored: tests that run later in this process find none of the three set.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) unsetenv(name);
}

}  // namespace
}  // namespace kv
