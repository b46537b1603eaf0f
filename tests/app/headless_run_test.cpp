// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The whole program on the headless platform, as ./run.sh plays it without a display.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "audio/sound.h"
#include "support/program_outcome.h"

namespace kv {
namespace {

// What the run printed, line by line, and the state it dumped last.
struct Outcome {
  int code;
  std::vector<std::string> lines;
  nlohmann::json state;
};

Outcome Play(const std::vector<std::string>& args) {
  test::ProgramOutcome run = test::RunProgram(args, {.buildCatalogues = true});
  EXPECT_TRUE(run.started) << run.errors;
  return {run.code, run.Lines(), run.State()};
}

TEST(HeadlessRun, MenDropAndSettleOnTheirLines) {
  Outcome r = Play({"--start", "--frames", "300", "--dump-state", "--seed", "5", "--lang", "ru"});
  ASSERT_EQ(r.code, 0);
  ASSERT_TRUE(r.state.is_object());
  EXPECT_EQ(r.state["turn_state"], 0);
  EXPECT_EQ(r.state["white_line"], 1);
  EXPECT_EQ(r.state["black_line"], 1);
  EXPECT_EQ(r.state["moving"], 0);
  ASSERT_EQ(r.state["men"].size(), 16u);
  for (const auto& m : r.state["men"]) {
    EXPECT_TRUE(m["on_desk"].get<bool>());
    float z = m["pos"][2];
    EXPECT_NEAR(std::fabs(z), 7.7f, 0.3f);
    // White starts on the +z side, black on -z.
    EXPECT_EQ(z > 0, m["color"] == "white");
    EXPECT_GT(m["up"][1].get<float>(), 0.999f);
  }
  // The announcement is printed in UTF-8.
  bool announced = false;
  for (const auto& l : r.lines)
    if (l == "Вы играете красными" || l == "Вы играете белыми") announced = true;
  EXPECT_TRUE(announced);
}

TEST(HeadlessRun, SameSeedSameGame) {
  const std::vector<std::string> args = {"--start",      "--frames", "120",
                                         "--dump-state", "--seed",   "42"};
  Outcome a = Play(args), b = Play(args);
  ASSERT_FALSE(a.lines.empty());
  EXPECT_EQ(a.lines.back(), b.lines.back());
}

TEST(HeadlessRun, WithoutAMatchTheDeskStaysEmpty) {
  Outcome r = Play({"--frames", "90", "--dump-state"});
  EXPECT_EQ(r.code, 0);
  EXPECT_TRUE(r.state["men"].empty());
  EXPECT_TRUE(r.state["match_over"].get<bool>());
}

TEST(HeadlessRun, SelfPlayFinishesAMatchAndReproducesIt) {
  const std::vector<std::string> args = {"--selfplay", "1", "--seed", "7", "--dump-state"};
  Outcome a = Play(args), b = Play(args);
  ASSERT_EQ(a.code, 0);
  ASSERT_GE(a.lines.size(), 2u);
  auto summary = [](const Outcome& o) {
    nlohmann::json j = nlohmann::json::parse(o.lines[o.lines.size() - 2]);
    j.erase("wall_seconds");
    return j;
  };
  nlohmann::json s = summary(a);
  EXPECT_EQ(s["matches"], 1);
  EXPECT_EQ(s["stalls"], 0);
  EXPECT_EQ(s["white_match_wins"].get<int>() + s["black_match_wins"].get<int>(), 1);
  EXPECT_GE(s["rounds"].get<int>(), 7);  // at least seven won rounds to reach the match
  EXPECT_LT(s["max_settle_seconds"].get<double>(), 60);
  EXPECT_TRUE(a.state["match_over"].get<bool>());
  EXPECT_EQ(s, summary(b));
  EXPECT_EQ(a.state, b.state);
}

}  // namespace
}  // namespace kv
