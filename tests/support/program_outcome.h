// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#pragma once
// The whole program run inside the test, as the command line starts it
// without a display, and what it left: its exit status, what it printed and
// what it told on standard error.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace kv {
class Platform;
}

namespace kv::test {

struct ProgramOutcome {
  int code = -1;         // the exit status
  bool started = false;  // the options were taken and the game ran
  std::string out, errors;

  std::vector<std::string> Lines() const;
  std::string LastLine() const;
  // The last line when it is a JSON object, as --dump-state prints the state;
  // null otherwise.
  nlohmann::json State() const;
};

struct ProgramRun {
  // None: the headless platform, sized as the options say.
  Platform* platform = nullptr;
  // The catalogues the build compiled; otherwise they are looked for where
  // the program itself looks, as in a run started by hand.
  bool buildCatalogues = false;
};

// The arguments after the program's name; the build's assets and --headless
// come first. Options the program refuses end the run as they end the
// program: their status, and their message among the errors.
ProgramOutcome RunProgram(std::vector<std::string> args, const ProgramRun& run = {});

}  // namespace kv::test
