// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "util/translate.h"

#include <libintl.h>
#include <locale.h>

#include <cstdlib>
#include <cstring>

#include "util/atomic_file.h"
#include "util/cp1251.h"
#include "util/message_catalogue.h"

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
std::filesystem::path catalogueDirectory;

// gettext answers nothing under the "C" messages locale, whatever LANGUAGE
// says, and the desktop's locale may not be installed (nor any Russian one).
// The game's own lookups alone run under a UTF-8 messages locale every glibc
// has, in which LANGUAGE chooses: the process keeps "C", so the system's own
// messages (strerror and the like) are not switched with the game's texts.
locale_t MessagesLocale() {
  static const locale_t messages = [] {
    for (const char* name : {"C.UTF-8", "C.utf8"})
      if (locale_t l = newlocale(LC_MESSAGES_MASK, name, static_cast<locale_t>(nullptr))) return l;
    return static_cast<locale_t>(nullptr);
  }();
  return messages;
}

const char* Lookup(const char* english) {
  locale_t old = uselocale(MessagesLocale());
  const char* text = dgettext(kDomain, english);
  uselocale(old);
  return text;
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
  catalogueDirectory = dir;
  catalogueBound = bindtextdomain(kDomain, dir.c_str()) != nullptr &&
                   bind_textdomain_codeset(kDomain, "UTF-8") != nullptr;
}

bool SetLanguage(Language language, std::string* whyNot) {
  current = Language::English;
  if (language == Language::English) return true;
  if (!catalogueBound || !MessagesLocale()) return false;
  // gettext may not see the file before it is known to be sound.
  std::filesystem::path file =
      catalogueDirectory / LanguageCode(language) / "LC_MESSAGES" / (std::string(kDomain) + ".mo");
  FileRead read = ReadWholeFile(file, kMaxCatalogueBytes);
  std::optional<std::string> problem;
  if (read.status == FileRead::Status::Failed)
    problem = read.error;
  else if (read.status == FileRead::Status::Read)
    problem = CatalogueProblem(read.text);
  if (problem) {
    if (whyNot) *whyNot = file.string() + ": " + *problem;
    return false;
  }
  setenv("LANGUAGE", LanguageCode(language), 1);
  ++_nl_msg_cat_cntr;
  if (std::strcmp(Lookup(kProbe), kProbe) == 0) return false;
  current = language;
  return true;
}

Language CurrentLanguage() { return current; }

std::string Translate(const char* english) {
  if (current == Language::English || !*english) return english;
  return Lookup(english);
}

std::string ShownText(const char* english) { return Utf8ToCp1251(Translate(english)); }

}  // namespace kv
