// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The rules' pages as the menu shows them at 640x480 in the glyph font: in
// each language every line has its glyphs and fits the width, and every page
// its height.
#include "presentation/rules_text.h"

#include <gtest/gtest.h>

#include <string>

#include "presentation/floating_messages.h"
#include "util/translate.h"

namespace kv {
namespace {

struct RulesText : ::testing::Test {
  void SetUp() override { SetCatalogueDirectory(KV_TEST_LOCALE_DIR); }
  void TearDown() override { SetLanguage(Language::English); }
};

TEST_F(RulesText, EveryLineFitsAndHasItsGlyphsInBothLanguages) {
  const std::vector<RulesPage>& pages = RulesPages();
  ASSERT_GE(pages.size(), 3u);
  ASSERT_LE(pages.size(), 6u);
  for (Language language : {Language::English, Language::Russian}) {
    ASSERT_TRUE(SetLanguage(language));
    for (const RulesPage& page : pages) {
      SCOPED_TRACE(std::string(LanguageCode(language)) + ": " + page.title);
      EXPECT_LE(page.lines.size(), static_cast<size_t>(kRulesPageLines));
      std::vector<const char*> texts = page.lines;
      texts.push_back(page.title);
      for (const char* english : texts) {
        const std::string shown = ShownText(english);
        EXPECT_LE(shown.size(), static_cast<size_t>(kRulesLineWidth)) << english;
        for (unsigned char c : shown) {
          EXPECT_GE(FloatingMessages::GlyphIndex(c), 0) << "byte " << int(c) << " in " << english;
        }
      }
    }
    // A translation that is missing or the same as the English shows up here.
    if (language == Language::Russian) {
      EXPECT_NE(ShownText(pages.front().title), pages.front().title);
    }
  }
}

}  // namespace
}  // namespace kv
