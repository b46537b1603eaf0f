// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "app/options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "app/replay.h"
#include "support/temp_folder.h"

namespace kv {
namespace {

// Checks how command lines and recorded runs turn into options, and the exact words of the
// refusals. Each test hands its arguments to Parse, which puts the program's name in front as
// argv[0], so a row lists just what a user would type. A negative exit code means the options were
// accepted and the run may go on; zero or more means stop, with the text to print in output.
// Accepted parses are therefore asserted before their optional values are read. The recording
// tests write small files to a temporary folder and pass their paths to --replay.
ParseResult Parse(std::vector<const char*> args) {
  args.insert(args.begin(), "kolvesh3d");
  return ParseOptions(static_cast<int>(args.size()), args.data());
}

TEST(OptionsTest, Fix1IsAWholeArgumentInAnyCase) {
  EXPECT_TRUE(Parse({"fix1"}).options.fix1);
  EXPECT_TRUE(Parse({"FiX1", "other"}).options.fix1);
  // Both words contain fix1, so a search inside the argument would pass the two checks above and
  // fail on these.
  EXPECT_FALSE(Parse({"fix12"}).options.fix1);
  EXPECT_FALSE(Parse({"xfix1"}).options.fix1);
}

TEST(OptionsTest, ValuesAndErrors) {
  ParseResult r = Parse({"--seed", "7", "--size", "1280x720", "--frames", "3", "--headless"});
  // An assertion, not an expectation: after a refused parse, seed and frames could be empty, and
  // reading them below would be undefined.
  ASSERT_LT(r.exitCode, 0);
  EXPECT_EQ(*r.options.seed, 7u);
  EXPECT_EQ(r.options.width, 1280);
  EXPECT_EQ(r.options.height, 720);
  EXPECT_EQ(*r.options.frames, 3);
  EXPECT_TRUE(r.options.headless);
  // The first row names the vector type and the others take it from there. "12x" lacks a height,
  // and "0x480" is a width of zero, not a hexadecimal number.
  for (auto bad : {std::vector<const char*>{"--size", "12x"},
                   {"--size", "0x480"},
                   {"--frames", "-1"},
                   {"--seed", "x"},
                   {"--nonsense"}}) {
    ParseResult b = Parse(bad);
    EXPECT_EQ(b.exitCode, kUsageError) << bad[0];
    EXPECT_FALSE(b.output.empty());
  }
  // Help stops the run too, but with 0, so a caller can't take every code that stops the run for
  // an error.
  EXPECT_EQ(Parse({"--help"}).exitCode, 0);
}

TEST(OptionsTest, SelfPlayLevelsByColour) {
  ParseResult r =
      Parse({"--headless", "--selfplay", "4", "--level-white", "hard", "--level-black", "easy"});
  ASSERT_LT(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.options.levelWhite, Level::Hard);
  EXPECT_EQ(r.options.levelBlack, Level::Easy);
  // With no --level-white the option stays empty rather than holding a default level, so "not
  // given" can be told from any level.
  EXPECT_FALSE(Parse({"--headless", "--selfplay", "1"}).options.levelWhite);
  // Every level option takes its word in any letter case.
  r = Parse({"--headless", "--selfplay", "1", "--level-white", "HARD", "--level-black", "Easy"});
  ASSERT_LT(r.exitCode, 0) << r.output;
  EXPECT_EQ(std::pair(r.options.levelWhite, r.options.levelBlack),
            std::pair(std::optional(Level::Hard), std::optional(Level::Easy)));
  EXPECT_EQ(Parse({"--level", "HaRd"}).options.level, Level::Hard);
  const std::pair<std::vector<const char*>, std::string> bad[] = {
      {{"--level-white", "hard"}, "--level-white needs --selfplay"},
      {{"--headless", "--selfplay", "1", "--level-black", "expert"},
       "--level-black: expected easy, normal or hard, got 'expert'"},
      {{"--headless", "--selfplay", "1", "--level-white", "hard", "--record", "x.rec"},
       "--level-white cannot be recorded"},
      // Self-play has a level for each side, not one for the computer.
      {{"--headless", "--selfplay", "1", "--level", "hard"},
       "--selfplay: leave out --level: give each side's level with --level-white and "
       "--level-black"},
  };
  for (const auto& [args, message] : bad) {
    ParseResult b = Parse(args);
    EXPECT_EQ(b.exitCode, kUsageError) << message;
    // The whole output is compared, so a second message or a missing line end fails as well.
    EXPECT_EQ(b.output, "kolvesh3d: " + message + "\n");
  }
}

TEST(OptionsTest, HostAndJoin) {
  // Each row gives the role, the peer's host and the port. The port is 27777 when none is typed,
  // and the host stays empty for the side that hosts.
  const std::tuple<std::vector<const char*>, NetworkRole, std::string, int> good[] = {
      {{"--host"}, NetworkRole::Host, "", 27777},
      {{"--host", "5000", "--record", "x.rec"}, NetworkRole::Host, "", 5000},
      {{"--join", "example.org"}, NetworkRole::Guest, "example.org", 27777},
      {{"--join", "127.0.0.1:6000", "--headless"}, NetworkRole::Guest, "127.0.0.1", 6000},
  };
  for (const auto& [args, role, host, port] : good) {
    ParseResult r = Parse(args);
    ASSERT_LT(r.exitCode, 0) << args[0] << ' ' << r.output;
    EXPECT_EQ(r.options.network, role);
    EXPECT_EQ(r.options.peerHost, host);
    EXPECT_EQ(r.options.port, port);
  }
  // A word that begins with dashes is not swallowed as a value: "--host --two-players" complains
  // of the mix, not of a bad port, and "--join --frames 3" reports the missing host.
  const std::pair<std::vector<const char*>, std::string> bad[] = {
      {{"--host", "0"}, "--host: expected a whole number from 1 to 65535, got '0'"},
      {{"--join", "h:70000"}, "--join: bad port \"70000\" in \"h:70000\": 1 to 65535 expected"},
      {{"--join", "::1"}, "--join: \"::1\": IPv6 addresses are not supported"},
      {{"--join", ":5"}, "--join: no host in \":5\""},
      {{"--join", "--frames", "3"}, "--join: expected HOST or HOST:PORT, got '--frames'"},
      {{"--host", "--join", "h"}, "a run either hosts or joins"},
      {{"--host", "--two-players"}, "--host: leave out --two-players"},
      {{"--join", "h", "--level", "hard"}, "--join: leave out --level"},
      {{"--join", "h", "--record", "x.rec"}, "--join: leave out --record"},
  };
  for (const auto& [args, message] : bad) {
    ParseResult b = Parse(args);
    EXPECT_EQ(b.exitCode, kUsageError) << message;
    EXPECT_NE(b.output.find(message), std::string::npos) << b.output;
  }
}

// The mixes of choices the command line refuses, a recording's options refuse
// too, for the same reason, naming the line.
TEST(OptionsTest, TheCommandLineAndARecordingRefuseTheSameMixes) {
  const test::TempFolder folder("kv-options");
  const std::string file = (folder / "mix.rec").string();
  const char* const kNetwork = "the match is played against the friend over the network";
  struct Case {
    std::vector<const char*> args;
    std::string options, given, recorded, why;
  };
  const Case cases[] = {
      {{"--host", "--two-players"},
       "option host 1\noption two-players 1\n",
       "--host: leave out --two-players",
       "line 6: 'option host 1' and 'option two-players 1' cannot go together",
       kNetwork},
      {{"--host", "--selfplay", "3"},
       "option selfplay 3\noption host 1\n",
       "--host: leave out --selfplay",
       "line 6: 'option host 1' and 'option selfplay 3' cannot go together",
       kNetwork},
      {{"--two-players", "--selfplay", "2"},
       "option two-players 1\noption selfplay 2\n",
       "--two-players: leave out --selfplay",
       "line 6: 'option two-players 1' and 'option selfplay 2' cannot go together",
       "self-play is the computer against itself"},
  };
  for (const Case& c : cases) {
    std::vector<const char*> args = c.args;
    args.push_back("--headless");
    ParseResult given = Parse(args);
    EXPECT_EQ(given.exitCode, kUsageError) << c.given;
    EXPECT_EQ(given.output, "kolvesh3d: " + c.given + ": " + c.why + "\n");

    // The temporary stream closes at the end of this statement, so the file is complete before
    // Parse reads it. Opening it again empties it, so each case starts afresh.
    std::ofstream(file) << "# kolvesh3d replay\noption format 5\noption seed 9\n"
                           "option frame-time 0.02\n"
                        << c.options << "3 quit\n";
    ParseResult recorded = Parse({"--headless", "--replay", file.c_str()});
    EXPECT_EQ(recorded.exitCode, kUsageError) << c.recorded;
    // Unlike the command line's message, this one goes on after the reason, so it is searched for
    // rather than compared whole.
    EXPECT_NE(recorded.output.find(c.recorded + ": " + c.why + ": "), std::string::npos)
        << recorded.output;
  }
}

TEST(OptionsTest, ReplayTakesTheRunFromTheRecording) {
  const test::TempFolder folder("kv-options");
  // These strings must outlive the parses and the table below, which hold bare pointers into them.
  const std::string run = (folder / "run.rec").string(),
                    selfplay = (folder / "selfplay.rec").string();
  const std::string head = "# kolvesh3d replay\noption format 1\noption seed 9\n";
  std::ofstream(run) << head
                     << "option frame-time 0.02\noption size 800x600\noption start 1\n"
                        "option fix1 1\noption frames 12\n11 quit\n";
  std::ofstream(selfplay) << head << "option frame-time 0.02\noption selfplay 2\n0 quit\n";
  ParseResult r = Parse({"--replay", run.c_str(), "--headless"});
  ASSERT_LT(r.exitCode, 0) << r.output;
  const Options& o = r.options;
  // The frame time is compared exactly: the recorded text must parse to the same number as the
  // literal 0.02.
  EXPECT_EQ(std::tuple(*o.seed, o.frameTime, o.width, o.height, o.start, o.fix1, *o.frames),
            std::tuple(9u, 0.02, 800, 600, true, true, 12));
  EXPECT_TRUE(o.fixedFrameTime);  // the window, too, keeps the recorded clock
  ASSERT_TRUE(o.replay);
  // This 11 comes from the "11 quit" line, while the 12 above comes from "option frames 12".
  EXPECT_EQ(o.replay->EndFrame(), 11);

  // What the recording settles may not be given again, wherever it stands: fix1 is refused even
  // before --replay. A self-play recording needs --headless beside it.
  const std::vector<std::pair<std::vector<const char*>, std::string>> bad = {
      {{"--replay", run.c_str(), "--seed", "3"}, "--replay: leave out --seed"},
      {{"--replay", run.c_str(), "--frames", "3"}, "--replay: leave out --frames"},
      {{"fix1", "--replay", run.c_str()}, "--replay: leave out fix1"},
      {{"--replay", selfplay.c_str()}, "is a self-play run: replay it with --headless"},
      {{"--replay", "/nonexistent/r.rec"}, "--replay: /nonexistent/r.rec: cannot open"},
  };
  for (const auto& [args, message] : bad) {
    ParseResult b = Parse(args);
    EXPECT_EQ(b.exitCode, 2) << message;
    EXPECT_NE(b.output.find(message), std::string::npos) << b.output;
  }
}

}  // namespace
}  // namespace kv
