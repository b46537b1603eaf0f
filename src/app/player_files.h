// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// Which of the player's folders a run uses. Only the player's own runs (a
// window, no script, recording or replay) read and write the settings and
// statistics; checks, self-play and replays leave them alone, so that they
// stay repeatable, unless a folder is named on the command line.
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>

#include "app/settings.h"
#include "app/statistics.h"

namespace kv {

struct Options;

// getenv's shape, so that tests can give their own environment.
using Environment = std::function<const char*(const char*)>;
const char* ProcessEnvironment(const char* name);

struct PlayerFolders {
  std::optional<std::filesystem::path> config;  // settings.json; none: not used
  std::optional<std::filesystem::path> data;    // stats.json; none: not used
};

// The game's folder under $XDG_CONFIG_HOME (or ~/.config) and $XDG_DATA_HOME
// (or ~/.local/share); a relative XDG path is ignored, as the rules say.
PlayerFolders DesktopFolders(const Environment& environment = ProcessEnvironment);
// What this run uses (see the top of this file).
PlayerFolders ChoosePlayerFolders(const Options& options,
                                  const Environment& environment = ProcessEnvironment);

// The run's settings and statistics, read at start.
struct PlayerFiles {
  PlayerFiles(const PlayerFolders& folders, std::ostream& err)
      : settings(folders.config, err), statistics(folders.data, err) {}
  SettingsStore settings;
  StatisticsStore statistics;
};

}  // namespace kv
