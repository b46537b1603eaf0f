/*
 * Turns the command line and two environment variables into the options a run starts with. CLI11
 * writes some values straight into the result and others into locals, which are then checked and
 * converted one after another. A script or a recording is loaded on the way, and a recording's
 * settings replace those of the command line before the later checks look at them. The first
 * failure ends the work and hands back an exit code and a text, so printing and quitting are left
 * to the caller.
 */
#include "game/options.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "game/replay.h"
#include "game/script.h"
#include "resources/archive_password.h"

namespace kv {

namespace {
// tolower is undefined for negative values, so each character passes through unsigned char first.
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}
}  // namespace

ParseResult ParseOptions(int argc, const char* const* argv) {
  ParseResult r;
  Options& o = r.options;
  CLI::App app{"Kolvesh3D: flicking draughts on a night island.", "kolvesh3d"};
  std::vector<std::string> words;
  std::string size;
  std::string script;
  std::string replay;
  // -1 stands for "not given"; the option's own check refuses negative numbers, so --frames 0 can
  // still be told apart.
  long long frames = -1;
  uint64_t seed = 0;
  app.add_option("words", words, "fix1: no ocean (any letter case); other words are ignored");
  app.add_option("--seed", seed, "seed of the random generator (default: from the clock)");
  app.add_flag("--headless", o.headless,
               "run without a window, GL or sound, on a fixed frame time");
  app.add_option("--frames", frames, "quit after this many frames")->check(CLI::NonNegativeNumber);
  app.add_option("--screenshot", o.screenshot, "write the last drawn frame to this PNG file");
  app.add_flag("--start", o.start, "start a match as soon as start-up is done");
  app.add_option("--size", size, "window size, WxH (default 640x480)");
  app.add_flag("--dump-state", o.dumpState, "print the game state as one JSON line on exit");
  app.add_option("--frame-time", o.frameTime,
                 "seconds of game time per frame: headless always fixed (default 1/60); in the "
                 "window, given only for repeatable runs (scripts, replays)")
      ->check(CLI::Range(0.0001, 1.0));
  app.add_option("--selfplay", o.selfplay,
                 "play this many whole matches with the computer on both sides (headless only)")
      ->check(CLI::Range(1, 1000000));
  app.add_option("--script", script,
                 "play scripted input from this file: one 'FRAME ACTION ARGS' a line");
  app.add_option("--record", o.record,
                 "write this run to FILE: its seed, the options that shape it and every input "
                 "event, for --replay");
  app.add_option("--replay", replay,
                 "play back a run written by --record, to the same end state; the recording "
                 "sets the seed, frame time, size, start, fix1, selfplay and frames");
  app.add_option("--assets", o.assetDir,
                 "folder of Files.zip and loose assets (default: the current folder, or else the "
                 "program's own folder when only that holds Files.zip)");
  app.add_option(
      "--archive-password", o.archivePassword,
      "password of Files.zip (default: the built-in one; also KOLVESH_ARCHIVE_PASSWORD)");
  app.add_flag("--no-modal", o.noModal,
               "print message boxes and beeps to standard error instead of showing them "
               "(also KOLVESH_NO_MODAL=1)");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 reports --help by this exception too; app.exit then returns 0 and writes the help to
    // out, while real errors go to err.
    std::ostringstream out, err;
    r.exitCode = app.exit(e, out, err);
    r.output = out.str() + err.str();
    return r;
  }
  for (const auto& w : words)
    if (Lower(w) == "fix1") o.fix1 = true;
  // Presence is tested by count, not by value, because 0 is a seed a user may ask for.
  if (app.count("--seed")) o.seed = seed;
  o.fixedFrameTime = app.count("--frame-time") > 0;
  if (!script.empty()) {
    std::string error;
    auto s = Script::Load(script, error);
    if (!s) {
      r.exitCode = 2;
      r.output = "--script: " + error + "\n";
      return r;
    }
    o.script = std::make_shared<const Script>(std::move(*s));
  }
  if (!replay.empty()) {
    // The recording decides how the run goes; the same option given twice
    // would leave it unclear which one counts.
    std::string clash;
    // The last name found is the one reported: --seed together with --size names --size, and fix1
    // takes precedence over both.
    for (const char* name :
         {"--seed", "--frame-time", "--size", "--start", "--selfplay", "--frames", "--script"})
      if (app.count(name)) clash = name;
    if (o.fix1) clash = "fix1";
    if (!clash.empty()) {
      r.exitCode = 2;
      r.output = "--replay: leave out " + clash + ": the recording sets how the run goes\n";
      return r;
    }
    std::string error;
    auto rec = Recording::Load(replay, error);
    if (!rec) {
      r.exitCode = 2;
      r.output = "--replay: " + error + "\n";
      return r;
    }
    // s refers into *rec, so every setting must be copied before the recording is moved into
    // o.replay below.
    const RunSettings& s = rec->Settings();
    if (s.selfplay > 0 && !o.headless) {
      r.exitCode = 2;
      r.output = "--replay: " + replay + " is a self-play run: replay it with --headless\n";
      return r;
    }
    o.seed = s.seed;
    o.frameTime = s.frameTime;
    // Set even for a run in a window, where the frame time is otherwise fixed only by
    // --frame-time.
    o.fixedFrameTime = true;
    o.width = s.width;
    o.height = s.height;
    o.start = s.start;
    o.fix1 = s.fix1;
    o.selfplay = s.selfplay;
    o.frames = s.frames;
    o.replay = std::make_shared<const Recording>(std::move(*rec));
  }
  // A self-play recording has passed the same test above with its own message, so this one answers
  // --selfplay given directly.
  if (o.selfplay > 0 && !o.headless) {
    r.exitCode = 2;
    r.output = "--selfplay needs --headless\n";
    return r;
  }
  // With --replay, --frames has been refused, so frames is still -1 here and the recording's count
  // stands.
  if (frames >= 0) o.frames = frames;
  if (!size.empty()) {
    int w = 0, h = 0;
    char x = 0, extra = 0;
    // Exactly three conversions must succeed: "800x600" gives 3, "800x" gives 2, and "800x600p"
    // gives 4 because extra catches the trailing letter.
    if (std::sscanf(size.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || (x != 'x' && x != 'X') ||
        w < 64 || h < 64 || w > 16384 || h > 16384) {
      r.exitCode = 2;
      r.output = "--size: expected WxH between 64x64 and 16384x16384, got '" + size + "'\n";
      return r;
    }
    o.width = w;
    o.height = h;
  }
  // The command line wins over the environment, and the environment over the built-in password; an
  // empty variable counts as not set.
  if (const char* e = std::getenv(kPasswordEnvironment); e && *e && o.archivePassword.empty())
    o.archivePassword = e;
  if (o.archivePassword.empty()) o.archivePassword = DefaultArchivePassword();
  // Unset, empty and "0" leave the flag as the command line set it, so the variable can turn it on
  // but not off.
  if (const char* e = std::getenv("KOLVESH_NO_MODAL"); e && *e && std::string(e) != "0")
    o.noModal = true;
  return r;
}

}  // namespace kv
