// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "app/settings.h"

#include "app/options.h"

namespace kv {

namespace {

// The window's bounds, as --size takes them; positions as X11 keeps them
// (16-bit signed coordinates).
constexpr int kMinWindowSize = 64, kMaxWindowSize = 16384;
constexpr int kMinWindowPosition = -32768, kMaxWindowPosition = 32767;

// Ties a JSON key to a bool member of Settings, so that reading, writing and merging all loop over
// the one table below. A bool added to Settings but not to kSwitches would not be read, written or
// merged.
struct Switch {
  const char* key;
  bool Settings::*field;
};
constexpr Switch kSwitches[] = {
    {"tree", &Settings::tree},
    {"ocean", &Settings::ocean},
    {"shadows", &Settings::shadows},
    {"torches", &Settings::torches},
    {"stars", &Settings::stars},
    {"sound", &Settings::sound},
    {"full_screen", &Settings::fullScreen},
    {"status_line", &Settings::statusLine},
    {"reverse_wheel", &Settings::reverseWheel},
};

// As Switch, for optional numbers with the range a value from the file is checked against. An
// empty member stands for a key the file does not have.
struct WindowField {
  const char* key;
  std::optional<int> Settings::*field;
  int low, high;
};
constexpr WindowField kWindowFields[] = {
    {"width", &Settings::width, kMinWindowSize, kMaxWindowSize},
    {"height", &Settings::height, kMinWindowSize, kMaxWindowSize},
    {"x", &Settings::x, kMinWindowPosition, kMaxWindowPosition},
    {"y", &Settings::y, kMinWindowPosition, kMaxWindowPosition},
};

// What changed from before to after, over onto: another run's newer values
// of the rest stay.
Settings TakeChanged(const Settings& before, const Settings& after, Settings onto) {
  // Goes member by member. If this run turned sound off while another turned the tree off in the
  // file, onto keeps its tree = false and gets sound = false. An optional that was emptied counts
  // as changed too, and empties onto's.
  for (const Switch& sw : kSwitches)
    if (before.*sw.field != after.*sw.field) onto.*sw.field = after.*sw.field;
  for (const WindowField& f : kWindowFields)
    if (before.*f.field != after.*f.field) onto.*f.field = after.*f.field;
  if (before.language != after.language) onto.language = after.language;
  if (before.opponent != after.opponent) onto.opponent = after.opponent;
  return onto;
}

}  // namespace

// A bad entry costs only itself: it adds a line to problems, its member keeps the default, and
// reading goes on with the next one.
Settings SettingsFromJson(const nlohmann::json& object, std::vector<std::string>& problems) {
  Settings s;
  for (const Switch& sw : kSwitches) ReadBool(object, sw.key, s.*sw.field, problems);
  if (auto w = object.find("window"); w != object.end()) {
    if (!w->is_object()) {
      problems.push_back("\"window\" is not an object");
    } else {
      for (const WindowField& f : kWindowFields) {
        // A missing key has to leave the optional empty, so it is skipped before v, which starts
        // at 0, could be stored as if the file had said so.
        if (!w->contains(f.key)) continue;
        int v = 0;
        // The length of the list tells whether ReadInt accepted the value: a new problem means v
        // is not to be used.
        size_t before = problems.size();
        ReadInt(*w, f.key, f.low, f.high, v, problems);
        if (problems.size() == before) s.*f.field = v;
      }
    }
  }
  if (auto l = object.find("language"); l != object.end()) {
    // Stays empty for a value that is no string as well as for an unknown code, so both end in the
    // same message. The type is tested first because get<std::string> throws on other types.
    std::optional<Language> language;
    if (l->is_string()) language = ParseLanguage(l->get<std::string>());
    if (language)
      s.language = language;
    else
      problems.push_back("\"language\" is not \"en\" or \"ru\"");
  }
  if (auto o = object.find("opponent"); o != object.end()) {
    std::optional<Opponent> opponent;
    if (o->is_string()) opponent = ParseOpponent(o->get<std::string>());
    if (opponent)
      s.opponent = opponent;
    else
      problems.push_back("\"opponent\" is not \"easy\", \"normal\", \"hard\" or \"two_players\"");
  }
  return s;
}

void SettingsIntoJson(const Settings& s, nlohmann::json& object) {
  for (const Switch& sw : kSwitches) object[sw.key] = s.*sw.field;
  // Works on a copy of the window found, so its unknown keys survive; a "window" of another type
  // is replaced. contains comes first because operator[] would insert a null for a missing key.
  nlohmann::json window = object.contains("window") && object["window"].is_object()
                              ? object["window"]
                              : nlohmann::json::object();
  for (const WindowField& f : kWindowFields) {
    if (s.*f.field)
      window[f.key] = *(s.*f.field);
    else
      window.erase(f.key);
  }
  // With all four numbers unset and no unknown key left inside, the whole entry goes rather than
  // staying as an empty object.
  if (window.empty())
    object.erase("window");
  else
    object["window"] = window;
  if (s.language)
    object["language"] = LanguageCode(*s.language);
  else
    object.erase("language");
  if (s.opponent)
    object["opponent"] = OpponentName(*s.opponent);
  else
    object.erase("opponent");
}

SettingsStore::SettingsStore(std::optional<std::filesystem::path> folder, std::ostream& err,
                             FileSteps steps)
    : err_(err),
      file_(folder ? std::optional(*folder / kSettingsFileName) : std::nullopt, std::move(steps)) {
  std::vector<std::string> problems;
  settings_ = SettingsFromJson(file_.Load(problems), problems);
  // A damaged file goes aside: what could be read from it is then this
  // run's to write.
  if (problems.empty()) saved_ = settings_;
  file_.KeepAsideIfDamaged(problems, err_);
}

// The change is made on a copy, so that one which alters nothing is noticed and costs no write.
void SettingsStore::Change(const std::function<void(Settings&)>& change) {
  Settings changed = settings_;
  change(changed);
  if (changed == settings_) return;
  // Taken over before the write: the running game follows the change even when the file cannot be
  // written.
  settings_ = changed;
  // Only what this run changed goes over what the file holds now.
  Settings written;
  // The first callback fills written from the file's present content, the second stores it. saved_
  // moves on only after success, so a failed change is tried again with the next one. It takes
  // settings_, not written: otherwise another run's values would look like changes of this run
  // next time and be undone.
  if (file_.Update(
          [&](const nlohmann::json& found, std::vector<std::string>& problems) {
            written = TakeChanged(saved_, settings_, SettingsFromJson(found, problems));
          },
          [&](nlohmann::json& object) { SettingsIntoJson(written, object); }, err_))
    saved_ = settings_;
}

WindowRequest StartWindow(const Options& options, const Settings& settings) {
  WindowRequest w;
  w.width = options.width;
  w.height = options.height;
  // Width and height count only as a pair; with one of them missing, the saved size is passed
  // over. The same holds for x and y below.
  if (!options.sizeChosen && settings.width && settings.height) {
    w.width = *settings.width;
    w.height = *settings.height;
  } else if (!options.sizeChosen && !options.script && options.screenshot.empty()) {
    // Scripted runs and screenshots keep the size their pixels were planned for.
    w.shareOfDesktop = true;
  }
  if (settings.x && settings.y) {
    w.x = settings.x;
    w.y = settings.y;
  }
  w.fullScreen = settings.fullScreen;
  return w;
}

}  // namespace kv
