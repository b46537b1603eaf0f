// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// The player's texts in the player's language. The code writes them in
// English; gettext's catalogue (po/) holds the other languages. The language
// is one for the whole process, as gettext's is.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kv {

enum class Language : uint8_t { English, Russian };

// "en" and "ru"; nothing for any other word.
std::optional<Language> ParseLanguage(std::string_view code);
const char* LanguageCode(Language language);
// The desktop's language from LC_ALL, else LC_MESSAGES, else LANG (the first
// one set): Russian for "ru…", English otherwise.
Language LanguageFromEnvironment();

// Where the compiled catalogues are (DIR/ru/LC_MESSAGES/kolvesh3d.mo). Until
// it is set, or when the catalogue cannot be read, texts stay English.
void SetCatalogueDirectory(const std::filesystem::path& dir);
// Switches every text from now on. False (and English) when the language's
// catalogue is not to be found, or is damaged: then whyNot, if given, tells
// which file and what is wrong with it.
bool SetLanguage(Language language, std::string* whyNot = nullptr);
Language CurrentLanguage();

// A text in the current language (UTF-8).
std::string Translate(const char* english);
// The same, in the glyph sheet's code page: what the messages draw.
std::string ShownText(const char* english);
// Marks a text for the catalogue where it is kept untranslated, in a table,
// and translated when shown.
constexpr const char* MarkText(const char* english) { return english; }

}  // namespace kv
