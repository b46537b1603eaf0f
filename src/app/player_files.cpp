// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "app/player_files.h"

#include <cstdlib>

#include "app/options.h"

namespace kv {

namespace {

constexpr const char* kGameFolder = "kolvesh3d";

// An unset, empty or relative variable falls through to HOME, which must pass the same tests:
// XDG_DATA_HOME "data" with HOME "/home/u" gives /home/u/.local/share. With neither usable the
// result is none, and the caller leaves that folder unset.
std::optional<std::filesystem::path> BaseFolder(const Environment& env, const char* variable,
                                                const char* underHome) {
  if (const char* v = env(variable); v && *v && std::filesystem::path(v).is_absolute())
    return std::filesystem::path(v);
  if (const char* home = env("HOME"); home && *home && std::filesystem::path(home).is_absolute())
    return std::filesystem::path(home) / underHome;
  return std::nullopt;
}

}  // namespace

const char* ProcessEnvironment(const char* name) { return std::getenv(name); }

PlayerFolders DesktopFolders(const Environment& env) {
  PlayerFolders f;
  if (auto base = BaseFolder(env, "XDG_CONFIG_HOME", ".config")) f.config = *base / kGameFolder;
  if (auto base = BaseFolder(env, "XDG_DATA_HOME", ".local/share")) f.data = *base / kGameFolder;
  return f;
}

PlayerFolders ChoosePlayerFolders(const Options& o, const Environment& env) {
  PlayerFolders f;
  // Returns before the named folders are looked at, so noSave wins over configDir and dataDir.
  if (o.noSave) return f;
  bool playersRun = !o.headless && o.selfplay == 0 && !o.script && o.record.empty() && !o.replay;
  if (playersRun) f = DesktopFolders(env);
  // A named folder is used as given, without kGameFolder added. Each stands alone: a headless run
  // naming only configDir still has no data folder.
  if (!o.configDir.empty()) f.config = o.configDir;
  if (!o.dataDir.empty()) f.data = o.dataDir;
  return f;
}

}  // namespace kv
