// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "support/program_outcome.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/options.h"
#include "app/run_loop.h"
#include "platform/headless_platform.h"

namespace kv::test {

// Puts a test's arguments through the option parser and, if it accepts them, runs the game loop
// with its printed output and standard error caught as strings; the accessors cut that output up
// afresh on each call, State by way of LastLine.
std::vector<std::string> ProgramOutcome::Lines() const {
  std::vector<std::string> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string ProgramOutcome::LastLine() const {
  // Trailing newlines go first: "a\nb\n\n" becomes "a\nb", then "b". A search that finds nothing
  // gives npos, and npos + 1 is 0, so newline-only output yields an empty string.
  std::string s = out.substr(0, out.find_last_not_of('\n') + 1);
  return s.substr(s.rfind('\n') + 1);
}

nlohmann::json ProgramOutcome::State() const {
  std::string last = LastLine();
  if (!last.starts_with("{")) return nullptr;
  return nlohmann::json::parse(last);
}

ProgramOutcome RunProgram(std::vector<std::string> args, const ProgramRun& run) {
  args.insert(args.begin(), {"kolvesh3d", "--assets", KV_TEST_ASSET_DIR, "--headless"});
  std::vector<const char*> argv;
  // These pointers lead into the strings of args, which must stay unchanged until parsing is done.
  for (const std::string& a : args) argv.push_back(a.c_str());
  ParseResult parsed = ParseOptions(static_cast<int>(argv.size()), argv.data());
  if (parsed.exitCode >= 0) return {parsed.exitCode, false, "", parsed.output};
  if (run.buildCatalogues) parsed.options.localeDir = KV_TEST_LOCALE_DIR;
  HeadlessPlatform headless(parsed.options.frameTime, parsed.options.width, parsed.options.height);
  std::ostringstream out;
  ::testing::internal::CaptureStderr();
  int code = RunGame(run.platform ? *run.platform : headless, parsed.options, nullptr, out);
  return {code, true, out.str(), ::testing::internal::GetCapturedStderr()};
}

}  // namespace kv::test
