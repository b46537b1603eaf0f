// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Script and recording lines a careful tester would try, through the whole
// program: each ends in a clear message and the right status, or plays on
// correctly.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/file_contents.h"
#include "support/program_outcome.h"
#include "support/temp_folder.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

using test::ProgramOutcome;

// The JSON line of the output that has the key; null when none has.
nlohmann::json LineWith(const std::string& out, const std::string& key) {
  std::istringstream in(out);
  nlohmann::json found;
  for (std::string line; std::getline(in, line);)
    if (line.starts_with("{") && line.find("\"" + key + "\"") != std::string::npos)
      found = nlohmann::json::parse(line);
  return found;
}

const std::string kRecordingHead =
    "# kolvesh3d replay\noption format 1\noption seed 3\noption frame-time 0.02\n";

// Nothing that steers a terminal: no control but the line end, no broken UTF-8.
bool Printable(std::string_view s) {
  for (size_t i = 0; i < s.size(); ++i) {
    auto c = static_cast<unsigned char>(s[i]);
    if ((c < 0x20 && c != '\n') || c == 0x7F) return false;
    if (c < 0x80) continue;
    size_t n = c >= 0xF5 ? 0 : c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC2 ? 1 : 0;
    if (n == 0 || i + n >= s.size()) return false;                               // a stray byte
    if (c == 0xC2 && static_cast<unsigned char>(s[i + 1]) < 0xA0) return false;  // C1
    for (size_t k = 1; k <= n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += n;
  }
  return true;
}

TEST(HostileInput, ScriptAndRecordingLines) {
  struct Case {
    const char* what;
    const char* option;  // --script or --replay, given the file below
    std::string file;
    std::vector<std::string> args;
    int code;
    std::string said;  // in the output or the errors
    std::function<void(const ProgramOutcome&)> check = nullptr;
  };
  const auto finiteCamera = [](const ProgramOutcome& o) {
    nlohmann::json cam = LineWith(o.out, "camera")["camera"]["pos"];
    ASSERT_TRUE(cam.is_array()) << o.out;
    for (const auto& x : cam) EXPECT_TRUE(x.is_number()) << cam;
  };
  const auto printable = [](const ProgramOutcome& o) {
    EXPECT_TRUE(Printable(o.errors)) << testing::PrintToString(o.errors);
  };
  const auto noStall = [](const ProgramOutcome& o) {
    nlohmann::json summary = LineWith(o.out, "stalls");
    EXPECT_EQ(summary["stalls"], 0) << o.out;
    EXPECT_GT(summary["hits"].get<int>(), 0);
  };
  const Case cases[] = {
      {"a huge wheel turn",
       "--script",
       "0 wheel 17895697\n1 wheel -17895697\n",
       {"--start", "--frames", "5", "--dump-state"},
       0,
       "",
       finiteCamera},
      {"a line without end",
       "--script",
       "0 text " + std::string(20000, 'a'),
       {},
       2,
       "line 1: longer than 8192 bytes, the most a line may hold"},
      {"a clock of 1e300",
       "--replay",
       kRecordingHead + "5 time 1e300\n29 quit\n",
       {},
       2,
       "line 5: time 1e+300 out of 0 to 1e+09 seconds: 5 time 1e300"},
      {"a key no keyboard has",
       "--replay",
       kRecordingHead + "5 key Pasue\n29 quit\n",
       {},
       2,
       "line 5: unknown key 'Pasue': 5 key Pasue"},
      {"a host's recording that also plays itself",
       "--replay",
       "# kolvesh3d replay\noption format 5\noption seed 3\noption frame-time 0.02\n"
       "option host 1\noption selfplay 1\n29 quit\n",
       {},
       2,
       "line 6: 'option host 1' and 'option selfplay 1' cannot go together"},
      // Bytes from a binary file, quoted in the message, must not reach the
      // terminal as they are: escapes, controls, C1 controls, broken UTF-8.
      {"a script of binary bytes",
       "--script",
       std::string("\x1b[2J\xc2\x9b\x01\xff\x7f 1 quit\n", 17),
       {},
       2,
       "line 1: bad frame number",
       printable},
      {"a recording's key of binary bytes",
       "--replay",
       kRecordingHead + std::string("5 key F\x1b]2;x\x07\0002\n29 quit\n", 24),
       {},
       2,
       "line 5: unknown key",
       printable},
      {"a clock of NaN",
       "--replay",
       kRecordingHead + "5 time nan\n29 quit\n",
       {},
       2,
       "line 5: bad time 'nan'"},
      {"a pause in self-play nobody lifts",
       "--script",
       "0 key Pause\n",
       {"--selfplay", "1", "--seed", "7"},
       3,
       "stall: the game has been paused for 120.000000 s\nself-play gives up: nobody lifts the "
       "pause"},
      {"a pause in self-play that is lifted",
       "--script",
       "0 key Pause\n600 key Pause\n",
       {"--selfplay", "1", "--seed", "7", "--frames", "3000"},
       0,
       "",
       noStall},
      // Not a line but the clock they read: at the shortest frames the world
      // runs 25 times ahead of the clock, and no wait may count as a stall.
      {"self-play at the shortest frame time",
       nullptr,
       "",
       {"--selfplay", "1", "--seed", "7", "--frame-time", "0.0001", "--frames", "200000"},
       0,
       "",
       noStall},
  };
  const test::TempFolder folder("kv-hostile-input");
  const fs::path file = folder / "input.txt";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> args = c.args;
    if (c.option) {
      test::WriteFileContents(file, c.file);
      args.insert(args.end(), {c.option, file.string()});
    }
    ProgramOutcome o = test::RunProgram(args);
    EXPECT_EQ(o.code, c.code) << o.errors;
    if (!c.said.empty()) {
      EXPECT_NE((o.out + o.errors).find(c.said), std::string::npos) << o.out << o.errors;
    }
    if (c.check) c.check(o);
  }
}

}  // namespace
}  // namespace kv
