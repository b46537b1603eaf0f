// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "util/translate.h"

#include <libintl.h>

#include <clocale>
#include <cstdlib>
#include <cstring>

#include "util/cp1251.h"

// glibc's count of catalogue changes: raised, every text is looked up afresh
// (the documented way to switch the language of a running program).
extern "C" int _nl_msg_cat_cntr;

namespace kv {

namespace {

constexpr const char* kDomain = "kolvesh3d";
// A text every catalogue translates: tells whether one was found.
constexpr const char* kProbe = "Your turn";

Language current = Language::English;
bool catalogueBound = false;

// gettext answers nothing under the "C" messages locale, whatever LANGUAGE
// says. The desktop's locale may not be installed (nor any Russian one), so
// the language is chosen by LANGUAGE over a UTF-8 locale every glibc has.
bool UseMessagesLocale() {
  for (const char* name : {"C.UTF-8", "C.utf8", ""}) {
    const char* set = std::setlocale(LC_MESSAGES, name);
    if (set && std::strcmp(set, "C") != 0 && std::strcmp(set, "POSIX") != 0) return true;
  }
  return false;
}

}  // namespace

std::optional<Language> ParseLanguage(std::string_view code) {
  if (code == "en") return Language::English;
  if (code == "ru") return Language::Russian;
  return std::nullopt;
}

const char* LanguageCode(Language language) { return language == Language::Russian ? "ru" : "en"; }

Language LanguageFromEnvironment() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value)
      return std::strncmp(value, "ru", 2) == 0 ? Language::Russian : Language::English;
  }
  return Language::English;
}

void SetCatalogueDirectory(const std::filesystem::path& dir) {
  catalogueBound = bindtextdomain(kDomain, dir.c_str()) != nullptr &&
                   bind_textdomain_codeset(kDomain, "UTF-8") != nullptr;
}

bool SetLanguage(Language language) {
  current = Language::English;
  if (language == Language::English) return true;
  if (!catalogueBound || !UseMessagesLocale()) return false;
  setenv("LANGUAGE", LanguageCode(language), 1);
  ++_nl_msg_cat_cntr;
  if (std::strcmp(dgettext(kDomain, kProbe), kProbe) == 0) return false;
  current = language;
  return true;
}

Language CurrentLanguage() { return current; }

std::string Translate(const char* english) {
  if (current == Language::English || !*english) return english;
  return dgettext(kDomain, english);
}

std::string ShownText(const char* english) { return Utf8ToCp1251(Translate(english)); }

}  // namespace kv
