// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// The player's settings, kept from one run to the next in settings.json:
// the scenery and sound switches, full screen, the window, the status line
// the language and the opponent. The store holds what the file says; the command line may
// override a setting for one run without its being written.
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/json_file.h"
#include "app/opponent.h"
#include "util/translate.h"

namespace kv {

struct Options;

inline constexpr const char* kSettingsFileName = "settings.json";

struct Settings {
  bool tree = true, ocean = true, shadows = true, torches = true, stars = true, sound = true;
  bool fullScreen = false;
  bool statusLine = true;
  // The wheel turned away from the player goes farther, not nearer.
  bool reverseWheel = false;
  // The window as it was last seen out of full screen; none: the defaults
  // (640x480, centred).
  std::optional<int> width, height;
  std::optional<int> x, y;
  std::optional<Language> language;  // none until the player chooses one
  std::optional<Opponent> opponent;  // none until the player chooses one
  bool operator==(const Settings&) const = default;
};

// The settings a JSON object holds: defaults for what is missing, and for
// what cannot be read, which is added to problems.
Settings SettingsFromJson(const nlohmann::json& object, std::vector<std::string>& problems);
// Puts the settings into object, keeping keys it does not know.
void SettingsIntoJson(const Settings& settings, nlohmann::json& object);

class SettingsStore {
 public:
  // Reads FOLDER/settings.json; no folder: defaults, nothing read or written.
  // A damaged file is told on err and kept aside (see JsonFile).
  SettingsStore(std::optional<std::filesystem::path> folder, std::ostream& err,
                FileSteps steps = {});

  const Settings& settings() const { return settings_; }
  // The player changed a setting in the game: the change is kept and written
  // at once when it changes anything, over the file as other runs may have
  // left it: what this run did not change stays as the file has it.
  void Change(const std::function<void(Settings&)>& change);
  // The player chose a language (Ctrl+L and the like).
  void ChooseLanguage(Language language) {
    Change([language](Settings& s) { s.language = language; });
  }
  bool Saving() const { return file_.Saving(); }

 private:
  std::ostream& err_;
  // Read again at each change: keys of a newer game, and other runs'
  // changes, are written back.
  JsonFile file_;
  Settings settings_;
  // As of this run's last write (or its start): the changes since go to the file.
  Settings saved_;
};

// The window the game opens: the command line's size over the settings'.
struct WindowRequest {
  int width = 640, height = 480;
  // No size asked for: the window takes a share of the desktop.
  bool shareOfDesktop = false;
  std::optional<int> x, y;  // none: centred
  bool fullScreen = false;
};
WindowRequest StartWindow(const Options& options, const Settings& settings);

}  // namespace kv
