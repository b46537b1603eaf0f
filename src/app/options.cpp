// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "app/options.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string_view>
#include <tuple>

#include "app/replay.h"
#include "app/script.h"
#include "net/host_port.h"
#include "net/net_constants.h"
#include "resources/archive_password.h"

namespace kv {

namespace {

// The bounds of the numbers the command line takes.
constexpr long long kMaxFrames = 1'000'000'000'000;  // over 500 years at 60 frames a second
// A least value of 1 refuses --selfplay 0, so a zero in Options means that no self-play was asked
// for.
constexpr int kMinSelfplay = 1, kMaxSelfplay = 1'000'000;
// Both ends are allowed: a frame time of 1 passes, 1.01 does not.
constexpr double kMinFrameTime = 0.0001, kMaxFrameTime = 1.0;
constexpr int kMinSize = 64, kMaxSize = 16384;

// The characters go through unsigned char because std::tolower is undefined for the negative
// values a plain char can hold for bytes above 127.
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

constexpr const char* kOverNetwork = "the match is played against the friend over the network";
// In the order they are told of.
constexpr ChoiceClash kClashes[] = {
    {RunChoice::TwoPlayers, RunChoice::Level, "the computer does not play"},
    {RunChoice::TwoPlayers, RunChoice::SelfPlay, "self-play is the computer against itself"},
    {RunChoice::SelfPlay, RunChoice::Level,
     "give each side's level with --level-white and --level-black"},
    {RunChoice::Host, RunChoice::SelfPlay, kOverNetwork},
    {RunChoice::Host, RunChoice::TwoPlayers, kOverNetwork},
    {RunChoice::Host, RunChoice::Level, kOverNetwork},
    {RunChoice::Host, RunChoice::Replay, kOverNetwork},
    {RunChoice::Join, RunChoice::SelfPlay, kOverNetwork},
    {RunChoice::Join, RunChoice::TwoPlayers, kOverNetwork},
    {RunChoice::Join, RunChoice::Level, kOverNetwork},
    {RunChoice::Join, RunChoice::Replay, kOverNetwork},
};

// These names must match the ones ParseOptions registers: Complete passes them to app.count, which
// throws on a name CLI11 does not know.
const char* OptionOf(RunChoice c) {
  switch (c) {
    case RunChoice::Host: return "--host";
    case RunChoice::Join: return "--join";
    case RunChoice::Replay: return "--replay";
    case RunChoice::TwoPlayers: return "--two-players";
    case RunChoice::SelfPlay: return "--selfplay";
    case RunChoice::Level: return "--level";
  }
  // Reached only by a value outside the enum, as each enumerator returns above.
  return "";
}

// A usage error: one line, exiting with kUsageError.
struct UsageError {
  // Holds neither the program's name nor a newline; ParseOptions adds both when it catches the
  // error.
  std::string line;
};

// Plain decimal digits, no sign, no leading zero (010 is neither octal nor
// ten), within [low, high]; anything else is refused rather than bent.
template <typename T>
std::optional<T> Decimal(std::string_view text, T low, T high) {
  // The size test lets a lone "0" through, while "07" is refused.
  if (text.empty() || (text.size() > 1 && text.front() == '0')) return std::nullopt;
  // from_chars would take a minus sign for a signed T, so the digits are checked before it runs.
  for (char c : text)
    if (c < '0' || c > '9') return std::nullopt;
  T v{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // A number too big for T shows only in ec: from_chars then leaves v at 0, which would pass for
  // the seed, whose low bound is 0. That is why the range test alone is not enough.
  if (ec != std::errc() || end != text.data() + text.size() || v < low || v > high)
    return std::nullopt;
  return v;
}

// T is deduced from both low and high, so the two must have the same type, as in 0LL with
// kMaxFrames. It also sets the size at which the number overflows.
template <typename T>
T WholeNumber(const char* option, const std::string& text, T low, T high) {
  if (auto v = Decimal<T>(text, low, high)) return *v;
  throw UsageError{std::string(option) + ": expected a whole number from " + std::to_string(low) +
                   " to " + std::to_string(high) + ", got '" + text + "'"};
}

// Reads a decimal fraction with from_chars, which does not depend on the locale: the separator is
// a point whatever the desktop's language. An exponent is taken too, so "1e-2" gives 0.01.
double Seconds(const char* option, const std::string& text, double low, double high) {
  double v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // from_chars also accepts "inf", "nan" and a leading minus. Asking for a digit or a point first
  // refuses those by their spelling, while ".5" still passes.
  bool digitsFirst = !text.empty() && ((text[0] >= '0' && text[0] <= '9') || text[0] == '.');
  // The end test refuses trailing text: for "0.1s" from_chars reads 0.1 and stops at the s, short
  // of the end.
  if (!digitsFirst || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v) ||
      v < low || v > high) {
    // A stream writes the low bound as 0.0001, where std::to_string would give 0.000100.
    std::ostringstream range;
    range << low << " to " << high;
    throw UsageError{std::string(option) + ": expected seconds from " + range.str() + ", got '" +
                     text + "'"};
  }
  return v;
}

// Splits at the first x of either case: "640x480" gives 640 and 480. In "640x480x2" the height's
// text is "480x2", which Decimal refuses.
std::pair<int, int> Size(const std::string& text) {
  size_t x = text.find_first_of("xX");
  std::optional<int> w, h;
  if (x != std::string::npos) {
    std::string_view all(text);
    w = Decimal<int>(all.substr(0, x), kMinSize, kMaxSize);
    h = Decimal<int>(all.substr(x + 1), kMinSize, kMaxSize);
  }
  // A missing x leaves both numbers empty, so a malformed size and one out of range end in the
  // same message.
  if (!w || !h)
    throw UsageError{"--size: expected WxH from " + std::to_string(kMinSize) + 'x' +
                     std::to_string(kMinSize) + " to " + std::to_string(kMaxSize) + 'x' +
                     std::to_string(kMaxSize) + ", got '" + text + "'"};
  return {*w, *h};
}

// CLI11's own message on one line.
std::string OneLine(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  // The newlines at the end are gone by now, so only those between lines become spaces.
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}

// What the command line gave as text. Numbers are taken as text and read
// here: CLI11 would bend some of them (a sign on an unsigned seed, octal, NaN)
// instead of refusing them.
struct Given {
  // The words that belong to no option; Complete looks among them for fix1.
  std::vector<std::string> words;
  std::string size, script, replay, frames, seed, frameTime, selfplay, language, level;
  std::string levelWhite, levelBlack, host, join;
};

// A port number, for --host or --join.
uint16_t Port(const char* option, const std::string& text) {
  // The type of the bounds makes Decimal read a uint16_t: 70000 fails as an overflow, and 0 fails
  // on the low bound.
  return WholeNumber(option, text, uint16_t{1}, uint16_t{65535});
}

// --join's HOST or HOST:PORT.
void ReadJoin(const std::string& text, Options& o) {
  // Both ParseHostPort and the dash test report through this string. The value is dereferenced
  // further down only when it stayed empty, so ParseHostPort must fill it whenever it returns
  // nothing.
  std::string error;
  std::optional<net::HostPort> at = net::ParseHostPort(text, error);
  // A host's name never begins with a dash: that is an option's, given no value.
  if (at && at->host[0] == '-') error = "expected HOST or HOST:PORT, got '" + text + "'";
  if (!error.empty()) throw UsageError{"--join: " + error};
  o.peerHost = at->host;
  o.port = at->port;
}

// --host and --join: the role and the port (the options they cannot go with
// are refused before).
void CompleteNetwork(const CLI::App& app, const Given& g, Options& o) {
  // Counting the options, not looking at their text, tells a bare --host from none at all: both
  // leave g.host empty.
  bool host = app.count("--host") > 0, join = app.count("--join") > 0;
  if (!host && !join) return;
  // Refused before the address is read, so a guest's --record is told of even when the host's name
  // is wrong too.
  if (join && !o.record.empty())
    throw UsageError{"--join: leave out --record: the host's run is the match; record it there"};
  if (host) {
    o.network = NetworkRole::Host;
    // A bare --host takes the default port; "--host 5000" goes through Port and its range check.
    o.port = g.host.empty() ? net::kDefaultPort : Port("--host", g.host);
  } else {
    o.network = NetworkRole::Guest;
    ReadJoin(g.join, o);
  }
}

// Reads and checks what was given into o; throws UsageError.
void Complete(const CLI::App& app, const Given& g, Options& o) {
  // Needed before the replay checks below, which read o.fix1. FIX1 and Fix1 count as well.
  for (const auto& w : g.words)
    if (Lower(w) == "fix1") o.fix1 = true;
  // app.count tells whether the option was given, so an empty value still reaches WholeNumber and
  // is refused, and without the option the seed stays absent.
  if (app.count("--seed"))
    o.seed = WholeNumber("--seed", g.seed, uint64_t{0}, std::numeric_limits<uint64_t>::max());
  if (app.count("--frame-time"))
    o.frameTime = Seconds("--frame-time", g.frameTime, kMinFrameTime, kMaxFrameTime);
  // True for the option alone at this point; a replay sets it again below.
  o.fixedFrameTime = app.count("--frame-time") > 0;
  if (app.count("--selfplay"))
    o.selfplay = WholeNumber("--selfplay", g.selfplay, kMinSelfplay, kMaxSelfplay);
  std::optional<long long> frames;
  if (app.count("--frames")) frames = WholeNumber("--frames", g.frames, 0LL, kMaxFrames);
  std::optional<std::pair<int, int>> size;
  if (app.count("--size")) size = Size(g.size);
  if (!g.script.empty()) {
    std::string error;
    auto s = Script::Load(g.script, error);
    if (!s) throw UsageError{"--script: " + error};
    o.script = std::make_shared<const Script>(std::move(*s));
  }
  if (!g.replay.empty()) {
    // The recording decides how the run goes; the same option given twice
    // would leave it unclear which one counts.
    std::string clash;
    // Each hit overwrites the one before, so the last name in the list wins: with --seed and
    // --level both given, the message names --level. fix1 and then --config-dir take precedence
    // over these.
    for (const char* name : {"--seed", "--frame-time", "--size", "--start", "--selfplay",
                             "--frames", "--script", "--level", "--two-players"})
      if (app.count(name)) clash = name;
    // fix1 is a word and not an option, so app.count cannot find it by name; the flag set from the
    // words stands in.
    if (o.fix1) clash = "fix1";
    // Settings would change what the recording shows.
    if (app.count("--config-dir")) clash = "--config-dir";
    if (!clash.empty())
      throw UsageError{"--replay: leave out " + clash + ": the recording sets how the run goes"};
    std::string error;
    auto rec = Recording::Load(g.replay, error);
    if (!rec) throw UsageError{"--replay: " + error};
    const RunSettings& s = rec->Settings();
    // The --selfplay test further down would stop this run too, but would name an option the
    // player never typed. This one names the recording.
    if (s.selfplay > 0 && !o.headless)
      throw UsageError{"--replay: " + g.replay + " is a self-play run: replay it with --headless"};
    o.seed = s.seed;
    o.frameTime = s.frameTime;
    o.fixedFrameTime = true;
    o.width = s.width;
    o.height = s.height;
    o.sizeChosen = true;
    o.start = s.start;
    o.fix1 = s.fix1;
    o.selfplay = s.selfplay;
    o.frames = s.frames;
    o.level = s.level;
    o.twoPlayers = s.twoPlayers;
    // A replay leaves o.network at None, since --host and --join both clash with --replay. This
    // flag alone carries over that the recorded run was a host's.
    o.hostReplayed = s.host;
    // s may refer into *rec, so the move waits until the fields above are copied.
    o.replay = std::make_shared<const Recording>(std::move(*rec));
  }
  if (app.count("--lang")) {
    // Lowered first, so EN and Ru are taken; the message quotes the text as it was typed.
    o.language = ParseLanguage(Lower(g.language));
    if (!o.language) throw UsageError{"--lang: expected en or ru, got '" + g.language + "'"};
  }
  if (!g.replay.empty() && o.language)
    throw UsageError{"--replay: leave out --lang: the recording sets how the run goes"};
  // Stands after the refusal above, so the recording's language never replaces one given with
  // --lang.
  if (o.replay) o.language = o.replay->Settings().language;
  if (o.selfplay > 0 && !o.headless) throw UsageError{"--selfplay needs --headless"};
  // Each tuple holds an option's name with pointers to its text in Given and its place in Options,
  // so one body reads and stores either side's level.
  for (auto [name, text, level] : {std::tuple{"--level-white", &g.levelWhite, &o.levelWhite},
                                   std::tuple{"--level-black", &g.levelBlack, &o.levelBlack}}) {
    if (!app.count(name)) continue;
    // Relies on o.selfplay being settled above, from the option or from a recording.
    if (o.selfplay == 0) throw UsageError{std::string(name) + " needs --selfplay"};
    // A recording does not keep the sides' levels, so it could not replay them.
    if (!o.record.empty()) throw UsageError{std::string(name) + " cannot be recorded"};
    *level = ParseLevel(Lower(*text));
    if (!*level)
      throw UsageError{std::string(name) + ": expected easy, normal or hard, got '" + *text + "'"};
  }
  // The value is checked before the clashes, so "--level foo --two-players" is told of the bad
  // level first.
  if (app.count("--level")) {
    o.level = ParseLevel(Lower(g.level));
    if (!o.level) throw UsageError{"--level: expected easy, normal or hard, got '" + g.level + "'"};
  }
  if (app.count("--host") && app.count("--join"))
    throw UsageError{"--host and --join: a run either hosts or joins"};
  // Only what was typed goes in, not what a recording set. A replay's other conflicts, such as
  // --replay with --level, were refused above and have no row in kClashes.
  std::set<RunChoice> given;
  for (RunChoice c : {RunChoice::Host, RunChoice::Join, RunChoice::Replay, RunChoice::TwoPlayers,
                      RunChoice::SelfPlay, RunChoice::Level})
    if (app.count(OptionOf(c))) given.insert(c);
  // For "--host --level hard" this reads: --host: leave out --level: the match is played against
  // the friend over the network.
  if (auto clash = FirstClash(given))
    throw UsageError{std::string(OptionOf(clash->kept)) + ": leave out " +
                     OptionOf(clash->leftOut) + ": " + clash->why};
  CompleteNetwork(app, g, o);
  if (frames) o.frames = frames;
  // Cannot override a recording's size: a loaded replay has already refused --size, as it has
  // --frames.
  if (size) {
    std::tie(o.width, o.height) = *size;
    o.sizeChosen = true;
  }
  // An empty string could not be told later from an option left out, so an empty value is an error
  // and not a silent default.
  for (auto [name, folder] : {std::pair{"--config-dir", &o.configDir}, {"--data-dir", &o.dataDir}})
    if (app.count(name) && folder->empty())
      throw UsageError{std::string(name) + ": expected a folder, got ''"};
  if (!o.record.empty() && app.count("--config-dir"))
    throw UsageError{"--record: leave out --config-dir: a recording's run reads no settings"};
  // The option wins over the environment, and the environment over the built-in password. getenv
  // gives null for an unset variable, so e is tested before *e; an empty variable counts as unset.
  if (const char* e = std::getenv(kPasswordEnvironment); e && *e && o.archivePassword.empty())
    o.archivePassword = e;
  if (o.archivePassword.empty()) o.archivePassword = DefaultArchivePassword();
  // An empty value or "0" leaves the flag as it is, so neither undoes --no-modal.
  if (const char* e = std::getenv("KOLVESH_NO_MODAL"); e && *e && std::string(e) != "0")
    o.noModal = true;
}

}  // namespace

// Searches in the table's order, not the set's: with two players, self-play and a level all given,
// the row for two players and the level is found first. The reason it returns points to a string
// literal and stays valid for the whole run.
std::optional<ChoiceClash> FirstClash(const std::set<RunChoice>& given) {
  for (const ChoiceClash& c : kClashes)
    if (given.contains(c.kept) && given.contains(c.leftOut)) return c;
  return std::nullopt;
}

// Works in three steps: registers the options, lets CLI11 fill them in, then has Complete read the
// texts and check how they go together. Errors do not leave as exceptions of either kind caught
// below; they come back as an exit code and a text for the caller to print.
ParseResult ParseOptions(int argc, const char* const* argv) {
  ParseResult r;
  Options& o = r.options;
  CLI::App app{"Kolvesh3D: flicking draughts on a night island.", "kolvesh3d"};
  Given g;
  // The names bind by position, so they must keep the order of Given's members. Two strings
  // swapped here would still compile and send one option's text to another.
  auto& [words, size, script, replay, frames, seed, frameTime, selfplay, language, level,
         levelWhite, levelBlack, host, join] = g;
  app.set_version_flag("--version", std::string("kolvesh3d ") + KV_VERSION,
                       "print the version and stop");
  app.add_option("words", words, "fix1: no ocean (any letter case); other words are ignored");
  app.add_option("--seed", seed, "seed of the random generator (default: from the clock)")
      ->type_name("N");
  // Flags and plain strings are bound straight to Options; texts that need reading go to Given
  // first.
  app.add_flag("--headless", o.headless,
               "run without a window, GL or sound, on a fixed frame time");
  app.add_option("--frames", frames, "quit after this many frames")->type_name("N");
  app.add_option("--screenshot", o.screenshot, "write the last drawn frame to this PNG file");
  app.add_flag("--start", o.start, "start a match as soon as start-up is done");
  app.add_option("--size", size, "window size, WxH (default: a share of the desktop)")
      ->type_name("WxH");
  app.add_flag("--dump-state", o.dumpState, "print the game state as one JSON line on exit");
  app.add_option("--frame-time", frameTime,
                 "seconds of game time per frame: headless always fixed (default 1/60); in the "
                 "window, given only for repeatable runs (scripts, replays)")
      ->type_name("S");
  app.add_option("--selfplay", selfplay,
                 "play this many whole matches with the computer on both sides (headless only)")
      ->type_name("N");
  app.add_option("--level-white", levelWhite,
                 "with --selfplay: the level of the side playing white: easy, normal or hard")
      ->type_name("LEVEL");
  app.add_option("--level-black", levelBlack,
                 "with --selfplay: the level of the side playing black (red): easy, normal or hard")
      ->type_name("LEVEL");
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
  app.add_option("--lang", language,
                 "language of the game's texts: en or ru (default: the desktop's, from LC_ALL, "
                 "LC_MESSAGES or LANG)")
      ->type_name("LANG");
  app.add_option("--level", level,
                 "the computer's level: easy, normal or hard (default: the one last chosen in "
                 "the game, else normal); not with --selfplay")
      ->type_name("LEVEL");
  app.add_flag("--two-players", o.twoPlayers,
               "two people at one machine, taking turns with the mouse; the computer does not "
               "play");
  // Zero or one value is expected, so --host may stand alone; the port is read later, in
  // CompleteNetwork.
  app.add_option("--host", host,
                 "wait for a friend to --join over the network, on this port (default 27777), "
                 "and play them")
      ->expected(0, 1)
      ->type_name("[PORT]");
  app.add_option("--join", join,
                 "play a friend who started with --host, at HOST or HOST:PORT (default port "
                 "27777)")
      ->type_name("HOST[:PORT]");
  app.add_flag("--no-modal", o.noModal,
               "print message boxes and beeps to standard error instead of showing them "
               "(also KOLVESH_NO_MODAL=1)");
  app.add_flag("--no-save", o.noSave,
               "neither read nor write the player's settings and statistics");
  app.add_option("--config-dir", o.configDir,
                 "read and write settings.json in DIR, in any run (default: "
                 "$XDG_CONFIG_HOME/kolvesh3d in a window's run without --script, --record or "
                 "--replay; none otherwise)")
      ->type_name("DIR");
  app.add_option("--data-dir", o.dataDir,
                 "read and write stats.json in DIR, in any run (default: $XDG_DATA_HOME/kolvesh3d "
                 "as for --config-dir)")
      ->type_name("DIR");
  app.add_flag("--stats", o.stats,
               "print the player's statistics as JSON and stop (from --data-dir, else "
               "$XDG_DATA_HOME/kolvesh3d)");
  // CLI11 derives Success from ParseError, so its handler must come first, or --help and --version
  // would end as usage errors.
  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& e) {  // --help, --version
    // app.exit writes to these instead of the console, so the caller alone decides where the text
    // goes.
    std::ostringstream out, err;
    r.exitCode = app.exit(e, out, err);
    r.output = out.str() + err.str();
    return r;
  } catch (const CLI::ParseError& e) {
    // Replaces CLI11's own codes, which differ by the kind of error, with the one status for usage
    // errors.
    r.exitCode = kUsageError;
    r.output = "kolvesh3d: " + OneLine(e.what()) + " (see --help)\n";
    return r;
  }
  try {
    // Runs only after a successful parse, as it relies on the option counts and on the texts in g.
    Complete(app, g, o);
  } catch (const UsageError& e) {
    // The options may be half filled at this point, so a caller must look at exitCode before using
    // them. It is still -1 when nothing went wrong.
    r.exitCode = kUsageError;
    r.output = "kolvesh3d: " + e.line + "\n";
  }
  return r;
}

}  // namespace kv
