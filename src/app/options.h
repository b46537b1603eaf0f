// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// The command line.
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/level.h"
#include "util/translate.h"

namespace kv {

class Recording;
class Script;

// Play over the network: host a match for a friend, or join one.
enum class NetworkRole { None, Host, Guest };

struct Options {
  bool fix1 = false;             // no ocean
  std::optional<uint64_t> seed;  // from the clock when absent
  bool headless = false;
  std::optional<long long> frames;  // quit after this many frames
  std::string screenshot;           // PNG of the last drawn frame
  bool start = false;               // start a match once start-up is done
  int width = 640, height = 480;
  bool sizeChosen = false;  // --size given (or a replay's): the settings' size is not used
  bool dumpState = false;
  double frameTime = 1.0 / 60;  // headless frame time, seconds
  bool fixedFrameTime = false;  // --frame-time given: the window keeps that time too
  bool noModal = false;         // message boxes and beeps to standard error
  int selfplay = 0;             // matches to play with the computer on both sides
  // Self-play's levels by colour; neither given: the game's own computer.
  std::optional<Level> levelWhite, levelBlack;
  std::string archivePassword;           // empty: the built-in default
  std::shared_ptr<const Script> script;  // scripted input (--script), read and checked
  std::string assetDir;  // where Files.zip and loose assets are; empty: see AssetDirectory()
  std::string record;    // --record: write the recording of this run here
  std::shared_ptr<const Recording> replay;  // --replay: the run to play back, read and checked
  std::optional<Language> language;         // --lang; else the desktop's
  std::string localeDir;  // where the compiled catalogues are; empty: see LocaleDirectory()
  bool noSave = false;  // --no-save: the player's settings and statistics neither read nor written
  std::string configDir;  // --config-dir: settings.json here, in any run
  std::string dataDir;    // --data-dir: stats.json here, in any run
  bool stats = false;     // --stats: print the statistics and stop
  // --level and --two-players: the opponent for this run, over the settings'.
  std::optional<Level> level;
  bool twoPlayers = false;
  NetworkRole network = NetworkRole::None;
  std::string peerHost;  // --join: the host's name or address
  uint16_t port = 0;     // --host: the port to wait on; --join: the host's
  // A replay of a host's run: Tab offers the network, as it did there.
  bool hostReplayed = false;
};

// Choices that shape a run, as far as some cannot go together.
enum class RunChoice { Host, Join, Replay, TwoPlayers, SelfPlay, Level };

// Two choices that cannot go together: the first is kept, the second left out.
struct ChoiceClash {
  RunChoice kept, leftOut;
  const char* why;
};

// The first clash among the choices given; nothing when they all go together.
// The command line and a recording's options both refuse these, so that no
// recording makes a run the command line could not.
std::optional<ChoiceClash> FirstClash(const std::set<RunChoice>& given);

// The status of every usage error.
inline constexpr int kUsageError = 2;

struct ParseResult {
  Options options;
  int exitCode = -1;   // >= 0: stop now: 0 for --help and --version, else kUsageError
  std::string output;  // what to print before stopping: an error is one line
};

ParseResult ParseOptions(int argc, const char* const* argv);

}  // namespace kv
